/*
 * Maps a tone to its foreground colour and builds the background tint from that same colour, so a
 * change to one carries over to the other.
 */
#include "ui/tone.h"

#include "ui/palette.h"

QColor toneColor(Tone tone, const Palette& palette) {
    switch (tone) {
    case Tone::Neutral:
        return palette.mutedText;
    case Tone::Accent:
    case Tone::Info:
        return palette.accent;
    case Tone::Success:
        return fixedColors::successGreen;
    case Tone::Warning:
        return fixedColors::warningAmber;
    case Tone::Error:
        return palette.error;
    }
    // Reached only by a value that is none of the enumerators.
    return palette.text;
}

QColor toneTint(Tone tone, const Palette& palette) {
    return withAlpha(toneColor(tone, palette), tone == Tone::Neutral ? 0.10 : 0.12);
}

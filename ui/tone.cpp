#include "ui/tone.h"

#include "ui/palette.h"

QColor toneColor(Tone tone, const Palette& palette) {
    switch (tone) {
    case Tone::Neutral:
        return palette.mutedText;
    case Tone::Accent:
    case Tone::Info:
        return palette.accentText;
    case Tone::Success:
        return palette.success;
    case Tone::Warning:
        return palette.warning;
    case Tone::Error:
        return palette.error;
    }
    return palette.text;
}

QColor toneTint(Tone tone, const Palette& palette) {
    return withAlpha(toneColor(tone, palette), tone == Tone::Neutral ? 0.10 : 0.12);
}

#pragma once

#include <QColor>
#include <QString>

#include <QList>

// Colours with a fixed meaning, the same in every palette: fills that carry white text
// (floating messages, red and amber buttons).
namespace fixedColors {
inline const QColor errorRed(0xB9, 0x1C, 0x1C);
inline const QColor successGreen(0x15, 0x80, 0x3D);
inline const QColor warningAmber(0xB4, 0x53, 0x09);
inline const QColor onAccent(0xFF, 0xFF, 0xFF);
} // namespace fixedColors

// How strongly a pill or badge is tinted with its text colour, at most.
inline constexpr double pillTintAlpha = 0.14;

// The colour roles every screen draws with.
struct Palette {
    bool dark;
    QColor pageBackground;
    QColor surface; // cards, side rail, fields
    QColor border;
    QColor text;
    QColor mutedText;
    QColor accent;       // primary buttons, selection, focus, icons
    QColor secondAccent; // gradients, badges
    // The three stops of the brand gradient, top-left to bottom-right.
    QColor gradientStart;
    QColor gradientEnd;
    QColor error;      // error text and pills (red)
    QColor warning;    // warning text and pills (amber)
    QColor success;    // success text and pills (green)
    QColor accentText; // accent-coloured text and icons on the page or on an accent tint
};

// One text colour on one background as the screens draw them; `large` is text of 18 px bold or
// more, which needs a contrast of 3:1 instead of 4.5:1.
struct TextPair {
    const char* name;
    QColor text;
    QColor background;
    bool large;
};
// Every text/background pair the palette is drawn with.
QList<TextPair> textPairs(const Palette& palette);

const Palette& darkPalette();
const Palette& lightPalette();
const Palette& proPalette();

// The pro flag wins over the dark flag.
const Palette& selectPalette(bool dark, bool pro);

// `color` with its alpha replaced, 0..1.
QColor withAlpha(QColor color, double alpha);
// `color` at `alpha` painted over the opaque `background`.
QColor blendOver(const QColor& color, double alpha, const QColor& background);

// The colour as a style-sheet value, "rgba(r,g,b,a)".
QString cssColor(const QColor& color);

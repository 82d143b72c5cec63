#pragma once

#include <QColor>
#include <QString>

// Colours with a fixed meaning, the same in every palette.
namespace fixedColors {
inline const QColor errorRed(0xEF, 0x44, 0x44);
inline const QColor successGreen(0x22, 0xC5, 0x5E);
inline const QColor warningAmber(0xF5, 0x9E, 0x0B);
inline const QColor onAccent(0xFF, 0xFF, 0xFF);
} // namespace fixedColors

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
    QColor error;
};

const Palette& darkPalette();
const Palette& lightPalette();
const Palette& proPalette();

// The pro flag wins over the dark flag.
const Palette& selectPalette(bool dark, bool pro);

// `color` with its alpha replaced, 0..1.
QColor withAlpha(QColor color, double alpha);

// The colour as a style-sheet value, "rgba(r,g,b,a)".
QString cssColor(const QColor& color);

/*
 * Holds the three colour sets, chooses between them and mixes and formats their colours. Each
 * palette is built on its first use and then lives until the program ends, so references to it can
 * be kept. textPairs() lists the combinations of text and background that a palette leads to, and
 * uses blendOver() to turn a see-through tint into the solid colour that is seen.
 */
#include "ui/palette.h"

#include <cmath>

const Palette& darkPalette() {
    // The values are matched to Palette's members by position. All but the first are colours, so
    // two swapped lines would still compile and show up only on screen; the same holds for the
    // other two palettes.
    static const Palette palette{true,
                                 QColor(0x0B, 0x0B, 0x10),
                                 QColor(0x17, 0x17, 0x21),
                                 QColor(0x2B, 0x2B, 0x3A),
                                 QColor(0xF1, 0xF1, 0xF6),
                                 QColor(0x86, 0x8B, 0xA6),
                                 QColor(0x6D, 0x4A, 0xF0),
                                 QColor(0xA7, 0x8B, 0xFA),
                                 QColor(0xB9, 0xA3, 0xFF),
                                 QColor(0x66, 0x45, 0xE6),
                                 QColor(0xF8, 0x71, 0x71),
                                 QColor(0xF5, 0x9E, 0x0B),
                                 QColor(0x4A, 0xDE, 0x80),
                                 QColor(0xA7, 0x8B, 0xFA)};
    return palette;
}

const Palette& lightPalette() {
    static const Palette palette{false,
                                 QColor(0xFF, 0xFF, 0xFF),
                                 QColor(0xF4, 0xF6, 0xFB),
                                 QColor(0xDC, 0xE0, 0xEB),
                                 QColor(0x14, 0x1B, 0x34),
                                 QColor(0x5F, 0x68, 0x84),
                                 QColor(0x6D, 0x4A, 0xF0),
                                 QColor(0xA7, 0x8B, 0xFA),
                                 QColor(0x8B, 0x5C, 0xF6),
                                 QColor(0x4C, 0x2F, 0xC9),
                                 QColor(0xB9, 0x1C, 0x1C),
                                 QColor(0x92, 0x40, 0x0E),
                                 QColor(0x16, 0x65, 0x34),
                                 QColor(0x5B, 0x2F, 0xD6)};
    return palette;
}

// Apart from three status colours shared with the light palette, every colour here is a grey with
// equal channels, black and white included.
const Palette& proPalette() {
    static const Palette palette{false,
                                 QColor(0xFF, 0xFF, 0xFF),
                                 QColor(0xF2, 0xF2, 0xF2),
                                 QColor(0xD6, 0xD6, 0xD6),
                                 QColor(0x0A, 0x0A, 0x0A),
                                 QColor(0x66, 0x66, 0x66),
                                 QColor(0x00, 0x00, 0x00),
                                 QColor(0x3A, 0x3A, 0x3A),
                                 QColor(0x4A, 0x4A, 0x4A),
                                 QColor(0x1C, 0x1C, 0x1C),
                                 QColor(0xB9, 0x1C, 0x1C),
                                 QColor(0x92, 0x40, 0x0E),
                                 QColor(0x16, 0x65, 0x34),
                                 QColor(0x00, 0x00, 0x00)};
    return palette;
}

// `pro` wins over `dark`: with both true the result is the pro palette, whose first value is false
// like the light one's.
const Palette& selectPalette(bool dark, bool pro) {
    if (pro)
        return proPalette();
    return dark ? darkPalette() : lightPalette();
}

// Works on a copy, so the caller's colour is unchanged. The alpha is replaced, not multiplied by
// the one the colour had.
QColor withAlpha(QColor color, double alpha) {
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

// Mixes each channel by weight and rounds to the nearest whole number: black at 0.12 over white
// gives 255 * 0.88 = 224.4, so 224 in each channel. The result is opaque, and any alpha in the two
// colours passed in is ignored.
QColor blendOver(const QColor& color, double alpha, const QColor& background) {
    const auto mix = [alpha](int over, int under) {
        return static_cast<int>(std::lround(over * alpha + under * (1 - alpha)));
    };
    return QColor(mix(color.red(), background.red()), mix(color.green(), background.green()),
                  mix(color.blue(), background.blue()));
}

// Gives 27 pairs: on each of two backgrounds six inks plus four of them on their own tint, which
// makes 20, then one for the primary button, three gradient stops and three message fills. A new
// use of coloured text needs an entry here to be part of the list.
QList<TextPair> textPairs(const Palette& p) {
    QList<TextPair> pairs;
    // Body text, messages and pills on both backgrounds (the lock screen shades from one to
    // the other).
    const struct {
        const char* name;
        QColor text;
        bool onTint; // also drawn in a pill or badge tinted with itself
    } inks[] = {{"text", p.text, false},      {"muted text", p.mutedText, false},
                {"error", p.error, true},     {"warning", p.warning, true},
                {"success", p.success, true}, {"accent text", p.accentText, true}};
    for (const QColor& background : {p.pageBackground, p.surface})
        for (const auto& ink : inks) {
            pairs.append({ink.name, ink.text, background, false});
            // A pill is tinted with its own text colour, so the text really stands on that tint
            // mixed with the background, not on the background itself.
            if (ink.onTint)
                pairs.append(
                    {ink.name, ink.text, blendOver(ink.text, pillTintAlpha, background), false});
        }
    // The last value is true only for the title gradient, whose text is large and bold.
    pairs.append({"primary button", fixedColors::onAccent, p.accent, false});
    // The product name's gradient, bold 20 px and more.
    for (const QColor& stop : {p.gradientStart, p.accent, p.gradientEnd})
        pairs.append({"title gradient", stop, p.pageBackground, true});
    // Floating messages and red or amber buttons: white on the fixed fills.
    for (const QColor& fill :
         {fixedColors::errorRed, fixedColors::successGreen, fixedColors::warningAmber})
        pairs.append({"message fill", fixedColors::onAccent, fill, false});
    return pairs;
}

// Writes all four channels as whole numbers from 0 to 255, alpha too, as Qt style sheets accept:
// the opaque colour 0x17, 0x17, 0x21 becomes "rgba(23,23,33,255)".
QString cssColor(const QColor& color) {
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

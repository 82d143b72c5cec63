#include "ui/palette.h"

const Palette& darkPalette() {
    static const Palette palette{true,
                                 QColor(0x0B, 0x0B, 0x10),
                                 QColor(0x17, 0x17, 0x21),
                                 QColor(0x2B, 0x2B, 0x3A),
                                 QColor(0xF1, 0xF1, 0xF6),
                                 QColor(0x86, 0x8B, 0xA6),
                                 QColor(0x7C, 0x5C, 0xFF),
                                 QColor(0xA7, 0x8B, 0xFA),
                                 QColor(0xB9, 0xA3, 0xFF),
                                 QColor(0x4C, 0x2F, 0xC9),
                                 fixedColors::errorRed};
    return palette;
}

const Palette& lightPalette() {
    static const Palette palette{false,
                                 QColor(0xFF, 0xFF, 0xFF),
                                 QColor(0xF4, 0xF6, 0xFB),
                                 QColor(0xDC, 0xE0, 0xEB),
                                 QColor(0x14, 0x1B, 0x34),
                                 QColor(0x6B, 0x74, 0x90),
                                 QColor(0x7C, 0x5C, 0xFF),
                                 QColor(0xA7, 0x8B, 0xFA),
                                 QColor(0xB9, 0xA3, 0xFF),
                                 QColor(0x4C, 0x2F, 0xC9),
                                 fixedColors::errorRed};
    return palette;
}

const Palette& proPalette() {
    static const Palette palette{false,
                                 QColor(0xFF, 0xFF, 0xFF),
                                 QColor(0xF2, 0xF2, 0xF2),
                                 QColor(0xD6, 0xD6, 0xD6),
                                 QColor(0x0A, 0x0A, 0x0A),
                                 QColor(0x6E, 0x6E, 0x6E),
                                 QColor(0x00, 0x00, 0x00),
                                 QColor(0x3A, 0x3A, 0x3A),
                                 QColor(0x4A, 0x4A, 0x4A),
                                 QColor(0x1C, 0x1C, 0x1C),
                                 fixedColors::errorRed};
    return palette;
}

const Palette& selectPalette(bool dark, bool pro) {
    if (pro)
        return proPalette();
    return dark ? darkPalette() : lightPalette();
}

QColor withAlpha(QColor color, double alpha) {
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

QString cssColor(const QColor& color) {
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

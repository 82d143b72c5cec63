/*
 * Computes the contrast of each text and background pair that the dark, light and pro palettes
 * list, and fails with the pair's name and colours when it is too low to read.
 */
#include "ui/palette.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// WCAG 2 relative luminance and contrast ratio.
double luminance(const QColor& color) {
    // Turns a gamma encoded channel from 0 to 1 into linear light: 0.5 gives about 0.214.
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double lighter = std::max(luminance(a), luminance(b));
    const double darker = std::min(luminance(a), luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

TEST(PaletteContrast, EveryTextIsReadableOnItsBackground) {
    // Checks the formula itself first: (1 + 0.05) / (0 + 0.05) is 21.
    EXPECT_NEAR(contrast(Qt::black, Qt::white), 21.0, 1e-9);
    const struct {
        const char* name;
        const Palette& palette;
    } palettes[] = {{"dark", darkPalette()}, {"light", lightPalette()}, {"pro", proPalette()}};
    for (const auto& [name, palette] : palettes)
        for (const TextPair& pair : textPairs(palette)) {
            // Large text stays legible at a lower contrast.
            const double needed = pair.large ? 3.0 : 4.5;
            EXPECT_GE(contrast(pair.text, pair.background), needed)
                << name << ": " << pair.name << " " << pair.text.name().toStdString() << " on "
                << pair.background.name().toStdString();
        }
}

} // namespace

#pragma once

#include <QColor>
#include <QIcon>

#include <functional>

class QAbstractButton;
struct Palette;

// A Material icon (icons.h codepoints) as a QIcon, for buttons that carry an icon before their
// text.
QIcon glyphIcon(char16_t codepoint, const QColor& color, int pixelSize);

// Gives `button` the icon in the colour `color` picks from the palette in force, drawn again
// after every change of theme.
//
//   auto* copy = makeButton(translate("detail_copy_json"), ButtonRole::Outline, this);
//   setButtonGlyph(copy, icons::copy, [](const Palette& p) { return p.text; });
void setButtonGlyph(QAbstractButton* button, char16_t codepoint,
                    std::function<QColor(const Palette&)> color, int pixelSize = 18);

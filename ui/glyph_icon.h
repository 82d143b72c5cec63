#pragma once

#include <QColor>
#include <QIcon>

#include <functional>

class QAbstractButton;
struct Palette;

// One Material icon (icons.h) as a QIcon in `color`, for buttons that show an icon before their
// text. Make it again when the palette changes, or let setButtonGlyph do it.
QIcon glyphIcon(char16_t icon, const QColor& color, int pixelSize);

// Gives `button` the icon in the colour `color` picks from the palette in force, drawn again
// after every change of theme.
//
//   auto* copy = makeButton(translate("detail_copy_json"), ButtonRole::Outline, this);
//   setButtonGlyph(copy, icons::contentCopy, [](const Palette& p) { return p.text; });
void setButtonGlyph(QAbstractButton* button, char16_t icon,
                    std::function<QColor(const Palette&)> color, int pixelSize = 18);

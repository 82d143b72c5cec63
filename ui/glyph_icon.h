#pragma once

#include <QColor>
#include <QIcon>

// One Material icon (icons.h) as a QIcon in `color`, for buttons that show an icon before their
// text. Make it again when the palette changes.
QIcon glyphIcon(char16_t icon, const QColor& color, int pixelSize);

#pragma once

#include <QColor>
#include <QIcon>

// One Material icon as a QIcon, for Qt buttons that show an icon beside their text.
//
//   button->setIcon(glyphIcon(icons::createNewFolder, 18, activePalette().text));
//
// Set it again on a theme change: the colour is baked in.
QIcon glyphIcon(char16_t icon, int pixelSize, const QColor& color);

#pragma once

#include <QPixmap>

class QWidget;

// A heavily blurred picture of `content` (blur radius 24), for the lock screen to lie on. It is
// a quarter of the content's size, to be drawn stretched: blurred, it looks the same, and it
// holds a sixteenth of the memory.
QPixmap blurredBackdrop(QWidget* content);

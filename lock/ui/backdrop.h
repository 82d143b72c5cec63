#pragma once

#include <QPixmap>

class QWidget;

// A heavily blurred picture of `content` (blur radius 24), for the lock screen to lie on.
QPixmap blurredBackdrop(QWidget* content);

#include "browse/ui/home_screen.h"

HomeScreen::HomeScreen(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("homeScreen"));
}

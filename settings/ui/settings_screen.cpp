#include "settings/ui/settings_screen.h"

SettingsScreen::SettingsScreen(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("settingsScreen"));
}

#pragma once

#include <QWidget>

// The fourth tab of the shell.
class SettingsScreen : public QWidget {
    Q_OBJECT
public:
    explicit SettingsScreen(QWidget* parent = nullptr);
};

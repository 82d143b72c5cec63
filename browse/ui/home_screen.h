#pragma once

#include <QWidget>

// The first tab of the shell.
class HomeScreen : public QWidget {
    Q_OBJECT
public:
    explicit HomeScreen(QWidget* parent = nullptr);
};

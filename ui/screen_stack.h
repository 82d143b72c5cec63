#pragma once

#include <QStackedWidget>

// Full-window screens pushed on top of each other; the top one is shown. The first screen is
// the base and is never popped.
class ScreenStack : public QStackedWidget {
    Q_OBJECT
public:
    explicit ScreenStack(QWidget* base, QWidget* parent = nullptr);

    void push(QWidget* screen);
    // Removes and deletes the top screen, unless it is the base.
    void pop();

    // The stack that holds `widget`, or nullptr.
    static ScreenStack* of(const QWidget* widget);
};

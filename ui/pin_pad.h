#pragma once

#include <QWidget>

class PinKey;
class QGridLayout;

// The keypad: "1" "2" "3" / "4" "5" "6" / "7" "8" "9" / (empty) "0" backspace. Only keys enter
// digits; the keyboard does not. Disabled keys are drawn muted and ignore presses.
class PinPad : public QWidget {
    Q_OBJECT
public:
    explicit PinPad(QWidget* parent = nullptr);
    void setCompact(bool compact);

Q_SIGNALS:
    void digitPressed(int digit);
    void backspacePressed();

private:
    QGridLayout* grid_;
    QList<PinKey*> keys_;
};

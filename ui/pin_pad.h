#pragma once

#include <QPointer>
#include <QWidget>

class PinKey;
class QGridLayout;

// The keypad: "1" "2" "3" / "4" "5" "6" / "7" "8" "9" / (empty) "0" backspace. Only keys enter
// digits; typed digits are not read. Tab goes through the keys in that order, Space or Enter
// presses the focused one. Disabled keys are drawn muted and ignore presses; when the pad is
// enabled again the key that had the focus gets it back.
class PinPad : public QWidget {
    Q_OBJECT
public:
    explicit PinPad(QWidget* parent = nullptr);
    void setCompact(bool compact);
    // The key that takes the focus when the screen opens.
    PinKey* firstKey() const { return keys_.first(); }

Q_SIGNALS:
    void digitPressed(int digit);
    void backspacePressed();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QGridLayout* grid_;
    QList<PinKey*> keys_;
    PinKey* backspace_ = nullptr;
    QPointer<PinKey> focusedKey_;
};

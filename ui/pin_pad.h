#pragma once

#include <QPointer>
#include <QWidget>

class PinKey;
class QGridLayout;
class QKeyEvent;

// The keypad: "1" "2" "3" / "4" "5" "6" / "7" "8" "9" / (empty) "0" backspace. The on-screen
// keys and the keyboard's digits (top row or keypad) and Backspace enter and erase digits. Tab
// goes through the keys in that order, Space or Enter presses the focused one. Disabled keys are
// drawn muted and ignore presses; when the pad is enabled again the key that had the focus gets
// it back. A screen whose own parts may hold the focus hands its key presses to typeKey().
class PinPad : public QWidget {
    Q_OBJECT
public:
    explicit PinPad(QWidget* parent = nullptr);
    void setCompact(bool compact);
    // The key that takes the focus when the screen opens.
    PinKey* firstKey() const { return keys_.first(); }
    // Acts on a digit or Backspace typed on the keyboard as its on-screen key would; true when
    // the key was one of them (taken, also while the pad is disabled).
    bool typeKey(const QKeyEvent& event);

Q_SIGNALS:
    void digitPressed(int digit);
    void backspacePressed();

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void retranslate();

    QGridLayout* grid_;
    QList<PinKey*> keys_;
    PinKey* backspace_ = nullptr;
    QPointer<PinKey> focusedKey_;
};

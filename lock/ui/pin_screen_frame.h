#pragma once

#include <QWidget>

class GradientTitle;
class IconBadge;
class PinDots;
class PinMessageArea;
class PinPad;
class QLabel;
class QVBoxLayout;

// What the lock and PIN set-up screens share: a vertically centred, scrollable column of a
// badge, the product name, the prompt, the dots, the message and the keypad, whose first key
// takes the focus when the screen is shown. Below
// `compactBelowHeight` the column is compact: smaller badge, keys and gaps, and the prompt only
// when `promptWhenCompact`.
class PinScreenFrame : public QWidget {
    Q_OBJECT
public:
    bool isCompact() const { return compact_; }

protected:
    PinScreenFrame(char16_t badgeIcon, int compactBelowHeight, bool promptWhenCompact,
                   QWidget* parent);

    QLabel* prompt() const { return prompt_; }
    PinDots* dots() const { return dots_; }
    PinMessageArea* message() const { return message_; }
    PinPad* pad() const { return pad_; }
    // Places `widget` under the keypad, centred.
    void addBelowPad(QWidget* widget);

    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Digits typed while the focus is elsewhere on the screen still reach the keypad.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setCompact(bool compact);

    int compactBelowHeight_;
    bool promptWhenCompact_;
    bool compact_ = false;
    QVBoxLayout* column_;
    IconBadge* badge_;
    GradientTitle* title_;
    QLabel* prompt_;
    PinDots* dots_;
    PinMessageArea* message_;
    PinPad* pad_;
};

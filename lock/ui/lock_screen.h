#pragma once

#include "lock/ui/pin_screen_frame.h"

#include <QPixmap>

#include <functional>

class PinCheck;

// Covers the application while it is locked and calls `onUnlock` when the right PIN (or, with
// no PIN stored, any four digits) was entered. Wrong PINs shake the dots and count down the
// attempts; a lock-out disables the keypad and counts its seconds down. Created for each lock,
// so every lock starts empty.
class LockScreen : public PinScreenFrame {
    Q_OBJECT
public:
    static constexpr int compactBelowHeight = 500;

    explicit LockScreen(std::function<void()> onUnlock, QWidget* parent = nullptr);

    // The picture of the app that the screen lies on, blurred; none until it is given.
    void setBackdrop(const QPixmap& backdrop);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    QPixmap backdrop_;
    std::function<void()> onUnlock_;
    PinCheck* check_;
};

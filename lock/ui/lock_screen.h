#pragma once

#include "lock/ui/pin_screen_frame.h"

#include <QPixmap>

#include <functional>
#include <memory>

class Timer;

// Covers the application while it is locked and calls `onUnlock` when the right PIN (or, with
// no PIN stored, any four digits) was entered. Wrong PINs shake the dots and count down the
// attempts; a lock-out disables the keypad and counts its seconds down. Created for each lock,
// so every lock starts empty.
class LockScreen : public PinScreenFrame {
    Q_OBJECT
public:
    static constexpr int compactBelowHeight = 500;

    explicit LockScreen(std::function<void()> onUnlock, QWidget* parent = nullptr);
    ~LockScreen() override;

    // The picture of the app that the screen lies on, blurred; none until it is given.
    void setBackdrop(const QPixmap& backdrop);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void loadState();
    void enterDigit(int digit);
    void eraseDigit();
    void submitPin();
    void applyCheck(int lockSeconds, int attemptsLeft);
    void showStoreError(const QString& message);
    void startCountdown();
    void tick();
    void refresh();

    QPixmap backdrop_;
    std::function<void()> onUnlock_;
    QString pin_;
    bool error_ = false;
    bool busy_ = false;
    int attemptsLeft_ = 5;
    int lockRemaining_ = 0;
    QString storeError_;
    std::unique_ptr<Timer> countdown_;
};

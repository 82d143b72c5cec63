#pragma once

#include "lock/ui/pin_screen_frame.h"

#include <functional>

class QPushButton;

// The one-time PIN set-up: choose a PIN, then type it again. A different confirmation keeps the
// first PIN and asks for it again, and offers to start again from the first entry (whoever
// mistyped the first PIN cannot confirm it); there is no skip or cancel. When both match the PIN is
// stored, auto-lock is turned on and `onLockSetupDone` runs.
class PinSetupScreen : public PinScreenFrame {
    Q_OBJECT
public:
    static constexpr int compactBelowHeight = 520;

    explicit PinSetupScreen(std::function<void()> onLockSetupDone, QWidget* parent = nullptr);
    ~PinSetupScreen() override;

private:
    enum class Step { EnterPin, ConfirmPin };

    void enterDigit(int digit);
    void eraseDigit();
    void confirm();
    void startAgain();
    void finish();
    void fail(const QString& message);
    void refresh();

    std::function<void()> onLockSetupDone_;
    QPushButton* startAgain_;
    Step step_ = Step::EnterPin;
    QString pin_;
    QString firstPin_;
    bool mismatch_ = false;
    bool restartOffered_ = false;
    bool busy_ = false;
    QString storeError_;
};

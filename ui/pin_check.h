#pragma once

#include <QObject>
#include <QString>

#include <memory>

class PinMessageArea;
class Timer;

// The check of the application PIN behind a keypad, shared by the lock screen and the settings'
// PIN dialog. It collects four digits, has the PIN store verify them on a worker (which counts
// wrong PINs and imposes the lock-outs), counts a lock-out down once a second and says what the
// message area shows. With no PIN stored any four digits pass. The digits are wiped after each
// check and with the object; answers that come after it is gone are dropped.
//
//   auto* check = new PinCheck(this);
//   connect(pad, &PinPad::digitPressed, check, &PinCheck::enterDigit);
//   connect(pad, &PinPad::backspacePressed, check, &PinCheck::eraseDigit);
//   connect(check, &PinCheck::changed, this, &Screen::refresh); // dots, keypad, message
//   connect(check, &PinCheck::wrongPin, dots, &PinDots::shake);
//   connect(check, &PinCheck::passed, this, &Screen::goOn);
//   check->loadState();
class PinCheck : public QObject {
    Q_OBJECT
public:
    explicit PinCheck(QObject* parent);
    ~PinCheck() override;

    // Reads the lock-out in force and the attempts left, and starts the countdown.
    void loadState();
    // Ignored while a check runs, during a lock-out and once four digits are in.
    void enterDigit(int digit);
    void eraseDigit();

    int digitCount() const { return static_cast<int>(pin_.size()); }
    // The last PIN checked was wrong; the next digit clears it.
    bool error() const { return error_; }
    // No check is running and no lock-out counts down.
    bool acceptsDigits() const { return !busy_ && lockRemaining_ < 1; }
    // The lock-out pill, the store's error, or the wrong-PIN line with the attempts left.
    void showMessage(PinMessageArea* area) const;

Q_SIGNALS:
    void changed();
    void wrongPin();
    // The right PIN (or, with none stored, any four digits) was entered.
    void passed();

private:
    void forgetDigits();
    void submit();
    void applyWrongPin(int lockSeconds, int attemptsLeft);
    void showStoreError(const QString& message);
    void startLockOut(int seconds);
    void tick();

    QString pin_;
    bool error_ = false;
    bool busy_ = false;
    int attemptsLeft_;
    int lockRemaining_ = 0;
    qint64 lockEndsMs_ = 0;
    QString storeError_;
    std::unique_ptr<Timer> countdown_;
};

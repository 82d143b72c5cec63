#pragma once

#include <QDialog>
#include <QString>

class IconButton;
class PinCheck;
class PinDots;
class PinMessageArea;
class PinPad;
class QGraphicsOpacityEffect;
class QLabel;
class QPropertyAnimation;

// The settings' PIN dialog. While a PIN is stored it first asks for that PIN, with the lock
// screen's check (the same wrong-PIN count and lock-outs). To set a PIN it then takes a new
// 4-digit PIN and the same PIN again; a different second entry shows the mismatch and waits for
// another confirmation of the first. The keypad and the keyboard's digits enter digits; Escape
// and the close button close it without a change.
class PinDialog : public QDialog {
    Q_OBJECT
public:
    // Why the dialog opens; the last two only prove that the stored PIN is known.
    enum class Purpose {
        NewPin,     // set or change the PIN
        RemovePin,  // take the PIN off
        ResetLocks, // reset the seeds' brute-force locks
    };

    PinDialog(Purpose purpose, bool pinStored, QWidget* parent);
    ~PinDialog() override;

    // Whether the stored PIN is being asked for.
    bool isAskingCurrentPin() const { return step_ == Step::CurrentPin; }
    bool isConfirming() const { return step_ == Step::ConfirmPin; }
    // Whether the mismatch line is (fading) in.
    bool showsMismatch() const { return mismatchShown_; }
    // While the chosen PIN is being stored the keypad takes nothing.
    void setBusy(bool busy);

Q_SIGNALS:
    // The same PIN was entered twice; the receiver stores it and then closes the dialog.
    void pinConfirmed(const QString& pin);
    // The stored PIN was entered (RemovePin, ResetLocks); the dialog closes itself.
    void currentPinAccepted();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Step { CurrentPin, ChoosePin, ConfirmPin };

    void enterDigit(int digit);
    void eraseDigit();
    void currentPinPassed();
    void fourthDigit();
    void showMismatch(bool shown);
    void refresh();
    QString title() const;
    void forgetEntries();

    Purpose purpose_;
    Step step_;
    PinCheck* check_;
    PinDots* dots_;
    PinPad* pad_;
    QLabel* title_;
    PinMessageArea* checkMessage_;
    QLabel* mismatch_;
    IconButton* close_;
    QGraphicsOpacityEffect* mismatchOpacity_;
    QPropertyAnimation* mismatchFade_;
    QString entry_;
    QString chosen_;
    bool busy_ = false;
    bool mismatchShown_ = false;
};

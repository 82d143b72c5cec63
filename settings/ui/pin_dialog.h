#pragma once

#include <QDialog>
#include <QString>

class IconButton;
class PinDots;
class PinPad;
class QGraphicsOpacityEffect;
class QLabel;
class QPropertyAnimation;

// The settings' PIN dialog: a keypad that takes a new 4-digit PIN, then the same PIN again.
// A different second entry shows the mismatch and waits for another confirmation of the first
// PIN. No current PIN is asked for. Only the keypad enters digits; Escape and the close button
// close it without a change.
class PinDialog : public QDialog {
    Q_OBJECT
public:
    explicit PinDialog(QWidget* parent);
    ~PinDialog() override;

    bool isConfirming() const { return confirming_; }
    // Whether the mismatch line is (fading) in.
    bool showsMismatch() const { return mismatchShown_; }
    // While the chosen PIN is being stored the keypad takes nothing.
    void setBusy(bool busy);

Q_SIGNALS:
    // The same PIN was entered twice; the receiver stores it and then closes the dialog.
    void pinConfirmed(const QString& pin);

private:
    void enterDigit(int digit);
    void eraseDigit();
    void fourthDigit();
    void showMismatch(bool shown);
    void refresh();
    void forgetEntries();

    PinDots* dots_;
    PinPad* pad_;
    QLabel* title_;
    QLabel* mismatch_;
    IconButton* close_;
    QGraphicsOpacityEffect* mismatchOpacity_;
    QPropertyAnimation* mismatchFade_;
    QString entry_;
    QString chosen_;
    bool confirming_ = false;
    bool mismatchShown_ = false;
};

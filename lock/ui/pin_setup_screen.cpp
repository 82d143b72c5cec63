/*
 * Runs the PIN set-up as a small state machine: keypad signals change the step, the digits and the
 * flags, and refresh() then redraws the screen from them. The last digit of the first entry moves
 * on to the confirmation, and the last digit of a matching confirmation hands the PIN to a worker
 * through runPinTask(). The worker's answer comes back to finish() or fail() on this screen's
 * thread.
 */
#include "lock/ui/pin_setup_screen.h"

#include "i18n/translate.h"
#include "lock/auto_lock.h"
#include "lock/pin_presence.h"
#include "lock/wipe.h"
#include "platform/preference_store.h"
#include "ui/appearance.h"
#include "ui/buttons.h"
#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/pin_dots.h"
#include "ui/pin_key.h"
#include "ui/pin_message_area.h"
#include "ui/pin_pad.h"
#include "ui/pin_task.h"
#include "ui/theme_state.h"

#include <QLabel>
#include <QPushButton>

PinSetupScreen::PinSetupScreen(std::function<void()> onLockSetupDone, QWidget* parent)
    : PinScreenFrame(icons::shield, compactBelowHeight, true, parent)
    , onLockSetupDone_(std::move(onLockSetupDone))
    , startAgain_(makeButton(QString(), ButtonRole::Outline)) {
    setObjectName(QStringLiteral("pinSetupScreen"));
    startAgain_->setObjectName(QStringLiteral("pinSetupStartAgain"));
    connect(startAgain_, &QPushButton::clicked, this, &PinSetupScreen::startAgain);
    addBelowPad(startAgain_);
    connect(pad(), &PinPad::digitPressed, this, &PinSetupScreen::enterDigit);
    connect(pad(), &PinPad::backspacePressed, this, &PinSetupScreen::eraseDigit);
    onAppearanceChanged(this, [this] { refresh(); });
    refresh();
}

PinSetupScreen::~PinSetupScreen() {
    wipe(pin_);
    wipe(firstPin_);
}

void PinSetupScreen::enterDigit(int digit) {
    if (pin_.size() >= PinDots::length || busy_)
        return;
    pin_.append(QString::number(digit));
    // The first digit of a new try takes away the message about the previous one.
    mismatch_ = false;
    storeError_.clear();
    if (pin_.size() == PinDots::length) {
        if (step_ == Step::EnterPin) {
            // Both strings share one buffer here; wipe() detaches pin_ before overwriting, so
            // firstPin_ keeps its digits.
            firstPin_ = pin_;
            wipe(pin_);
            step_ = Step::ConfirmPin;
        } else {
            confirm();
        }
    }
    refresh();
}

void PinSetupScreen::eraseDigit() {
    if (pin_.isEmpty() || busy_)
        return;
    pin_.chop(1);
    refresh();
}

void PinSetupScreen::confirm() {
    if (pin_ != firstPin_) {
        // Only the confirmation is emptied; step_ stays at ConfirmPin, so the next full entry is
        // compared with the same firstPin_.
        wipe(pin_);
        mismatch_ = true;
        restartOffered_ = true;
        return;
    }
    // Blocks digits, backspace and starting again until fail() clears it. After a success it stays
    // set, so the finished screen takes no more input.
    busy_ = true;
    runPinTask(
        this,
        [pin = pin_](PinStore& pins) mutable {
            WipeOnExit wipePin(pin);
            pins.setPin(pin);
        },
        [this] { finish(); }, [this](const QString& message) { fail(message); });
}

void PinSetupScreen::startAgain() {
    if (busy_)
        return;
    wipe(pin_);
    wipe(firstPin_);
    step_ = Step::EnterPin;
    mismatch_ = false;
    restartOffered_ = false;
    storeError_.clear();
    refresh();
    // refresh() has just hidden the button that was clicked, so the focus is given to the keypad
    // explicitly.
    pad()->firstKey()->setFocus(Qt::OtherFocusReason);
}

void PinSetupScreen::finish() {
    try {
        // The steps run in this order so that a StoreError from saving the setting reaches fail()
        // before the PIN is announced as set or the callback runs.
        setAutoLockEnabled(services().get<PreferenceStore>(), true);
        pinSetNotifier().set(true);
        onLockSetupDone_();
    } catch (const StoreError& error) {
        fail(QString::fromUtf8(error.what()));
    }
}

// Storing failed: the confirmation is typed again, the chosen PIN is kept.
void PinSetupScreen::fail(const QString& message) {
    busy_ = false;
    wipe(pin_);
    storeError_ = message;
    refresh();
}

void PinSetupScreen::refresh() {
    const Palette& palette = activePalette();
    prompt()->setText(translate(step_ == Step::EnterPin
                                    ? QStringLiteral("lock_setup_choose_pin")
                                    : QStringLiteral("lock_setup_confirm_pin")));
    dots()->setState(static_cast<int>(pin_.size()), mismatch_);
    pad()->setEnabled(!busy_);
    startAgain_->setText(translate(QStringLiteral("lock_setup_start_again")));
    startAgain_->setVisible(restartOffered_);
    startAgain_->setEnabled(!busy_);
    // A storing error takes precedence over a mismatch, and with neither the area is emptied but
    // keeps its height.
    if (!storeError_.isEmpty())
        message()->show(errorLine(storeError_), palette.error, QString(), QColor());
    else if (mismatch_)
        message()->show(translate(QStringLiteral("lock_setup_mismatch")), palette.error, QString(),
                        QColor());
    else
        message()->clear();
}

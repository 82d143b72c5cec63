/*
 * Runs PIN entry as a small state machine of up to three steps: the stored PIN, a new PIN, and the
 * new PIN again. Digits from the pad or keyboard reach enterDigit(), which hands them to check_ in
 * the first step and collects them in entry_ in the other two. A full entry goes to fourthDigit(),
 * which moves the step on or compares it with chosen_. While the dialog is open, refresh() redraws
 * it from step_, entry_ and check_. The result leaves as a signal; nothing is stored here.
 */
#include "settings/ui/pin_dialog.h"

#include "i18n/translate.h"
#include "lock/wipe.h"
#include "ui/appearance.h"
#include "ui/fonts.h"
#include "ui/icon_box.h"
#include "ui/icon_button.h"
#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/pin_check.h"
#include "ui/pin_dots.h"
#include "ui/pin_message_area.h"
#include "ui/pin_pad.h"
#include "ui/theme_state.h"
#include "ui/widgets.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace {
constexpr int fadeMs = 200;
} // namespace

// Only NewPin without a stored PIN starts at ChoosePin; the other purposes ask for the stored PIN
// whatever pinStored says. The effect is built on mismatch_ and the animation on the effect, so
// these members must stay declared in that order.
PinDialog::PinDialog(Purpose purpose, bool pinStored, QWidget* parent)
    : QDialog(parent)
    , purpose_(purpose)
    , step_(pinStored || purpose != Purpose::NewPin ? Step::CurrentPin : Step::ChoosePin)
    , check_(new PinCheck(this))
    , dots_(new PinDots(this))
    , pad_(new PinPad(this))
    , title_(makeLabel(QString(), textFont(16, QFont::Bold), this))
    , checkMessage_(new PinMessageArea(this))
    , mismatch_(makeLabel(QString(), textFont(13), this))
    , close_(new IconButton(icons::close, this))
    , mismatchOpacity_(new QGraphicsOpacityEffect(mismatch_))
    , mismatchFade_(new QPropertyAnimation(mismatchOpacity_, "opacity", this)) {
    setObjectName(QStringLiteral("pinDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setFixedWidth(380);
    title_->setObjectName(QStringLiteral("pinDialogTitle"));
    title_->setWordWrap(true);
    mismatch_->setObjectName(QStringLiteral("pinDialogMismatch"));
    mismatch_->setAlignment(Qt::AlignCenter);
    mismatch_->setGraphicsEffect(mismatchOpacity_);
    // The line is faded by opacity, not hidden, so it keeps its room in the layout and the pad
    // does not jump.
    mismatchOpacity_->setOpacity(0);
    mismatchFade_->setDuration(fadeMs);
    close_->setObjectName(QStringLiteral("pinDialogClose"));
    connect(close_, &IconButton::clicked, this, &QDialog::reject);
    connect(pad_, &PinPad::digitPressed, this, &PinDialog::enterDigit);
    connect(pad_, &PinPad::backspacePressed, this, &PinDialog::eraseDigit);
    connect(check_, &PinCheck::changed, this, &PinDialog::refresh);
    connect(check_, &PinCheck::wrongPin, dots_, &PinDots::shake);
    connect(check_, &PinCheck::passed, this, &PinDialog::currentPinPassed);
    pad_->setCompact(true);
    checkMessage_->setFixedWidth(pad_->sizeHint().width());

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new IconBox(icons::dialpad, Tone::Info, 40, this));
    header->addWidget(title_, 1);
    header->addWidget(close_, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 24);
    column->setSpacing(14);
    column->addLayout(header);
    column->addSpacing(8);
    column->addWidget(dots_, 0, Qt::AlignHCenter);
    column->addWidget(checkMessage_, 0, Qt::AlignHCenter);
    column->addWidget(mismatch_);
    column->addWidget(pad_, 0, Qt::AlignHCenter);
    refresh();
    onAppearanceChanged(this, [this] { refresh(); });
    // check_ is used only in the first step. Its signals are connected above, before it starts to
    // load.
    if (step_ == Step::CurrentPin)
        check_->loadState();
}

// Covers each way out, whether accepted, cancelled or destroyed with the parent.
PinDialog::~PinDialog() {
    forgetEntries();
}

// The pad gets the key first; what it does not take goes to QDialog, where Escape rejects the
// dialog.
void PinDialog::keyPressEvent(QKeyEvent* event) {
    if (!pad_->typeKey(*event))
        QDialog::keyPressEvent(event);
}

void PinDialog::forgetEntries() {
    wipe(entry_);
    wipe(chosen_);
}

void PinDialog::setBusy(bool busy) {
    busy_ = busy;
    refresh();
}

void PinDialog::enterDigit(int digit) {
    if (step_ == Step::CurrentPin) {
        check_->enterDigit(digit);
        return;
    }
    // After a matching confirmation entry_ stays full, so further digits stop here.
    if (entry_.size() >= PinDots::length)
        return;
    // The digit must be 0 to 9: 7 gives u'0' + 7, the character '7'.
    entry_.append(QChar(u'0' + digit));
    showMismatch(false);
    if (entry_.size() == PinDots::length)
        fourthDigit();
    refresh();
}

void PinDialog::eraseDigit() {
    if (step_ == Step::CurrentPin) {
        check_->eraseDigit();
        return;
    }
    // The character is overwritten before the cut, since chop() only shortens the string: 127
    // becomes 120, then 12. back() needs a non-empty string; chop() accepts an empty one.
    if (!entry_.isEmpty())
        entry_.back() = QChar(u'0');
    entry_.chop(1);
    refresh();
}

void PinDialog::currentPinPassed() {
    if (purpose_ != Purpose::NewPin) {
        // Closed first: what comes next (a confirmation) must not open under a modal dialog.
        accept();
        // A dialog with WA_DeleteOnClose is deleted later, from the event loop, so the object is
        // still alive for this signal.
        Q_EMIT currentPinAccepted();
        return;
    }
    step_ = Step::ChoosePin;
    refresh();
}

void PinDialog::fourthDigit() {
    if (step_ == Step::ChoosePin) {
        chosen_ = entry_;
        wipe(entry_);
        step_ = Step::ConfirmPin;
        return;
    }
    // Choosing 1234 and then typing 1235 ends below: entry_ is wiped but chosen_ stays, so only
    // the confirmation is typed again.
    if (entry_ == chosen_) {
        Q_EMIT pinConfirmed(chosen_);
        return;
    }
    wipe(entry_);
    showMismatch(true);
}

void PinDialog::showMismatch(bool shown) {
    // enterDigit() calls this for each new digit; without the test every digit would restart the
    // fade.
    if (shown == mismatchShown_)
        return;
    mismatchShown_ = shown;
    mismatchFade_->stop();
    // Starting from the current opacity lets an interrupted fade turn round without a jump.
    mismatchFade_->setStartValue(mismatchOpacity_->opacity());
    mismatchFade_->setEndValue(shown ? 1.0 : 0.0);
    mismatchFade_->start();
}

// Asking for the stored PIN, the title says what it is asked for.
QString PinDialog::title() const {
    if (step_ == Step::ConfirmPin)
        return translate(QStringLiteral("settings_pin_confirm"));
    if (step_ == Step::ChoosePin)
        return translate(QStringLiteral("settings_pin_choose"));
    switch (purpose_) {
    case Purpose::NewPin:
        return translate(QStringLiteral("settings_pin_to_change"));
    case Purpose::RemovePin:
        return translate(QStringLiteral("settings_pin_to_remove"));
    case Purpose::ResetLocks:
        return translate(QStringLiteral("settings_pin_to_reset"));
    }
    return {};
}

void PinDialog::refresh() {
    const Palette& palette = activePalette();
    const bool checking = step_ == Step::CurrentPin;
    const QString title = this->title();
    title_->setText(title);
    setWindowTitle(title);
    setAccessibleName(title);
    mismatch_->setText(translate(QStringLiteral("settings_pin_mismatch")));
    close_->setToolTip(translate(QStringLiteral("settings_cancel"))); // also its accessible name
    setTextColor(title_, palette.text);
    setTextColor(mismatch_, fixedColors::errorRed);
    checkMessage_->setVisible(checking);
    mismatch_->setVisible(!checking);
    if (checking) {
        dots_->setState(check_->digitCount(), check_->error());
        pad_->setEnabled(check_->acceptsDigits());
        check_->showMessage(checkMessage_);
    } else {
        dots_->setState(static_cast<int>(entry_.size()), mismatchShown_);
        pad_->setEnabled(!busy_);
    }
    // The this-> is needed because the local palette hides QWidget::palette().
    QPalette own = this->palette();
    own.setColor(QPalette::Window, palette.pageBackground);
    setPalette(own);
}

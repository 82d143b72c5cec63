#include "lock/ui/lock_screen.h"

#include "i18n/translate.h"
#include "lock/pin_store.h"
#include "lock/ui/pin_message_area.h"
#include "lock/ui/pin_task.h"
#include "lock/wipe.h"
#include "ui/appearance.h"
#include "ui/first_frame.h"
#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/pin_dots.h"
#include "ui/pin_pad.h"
#include "ui/theme_state.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

#include <optional>

namespace {
struct LockState {
    int lockSeconds;
    int attemptsLeft;
};
} // namespace

LockScreen::LockScreen(std::function<void()> onUnlock, QWidget* parent)
    : PinScreenFrame(icons::lock, compactBelowHeight, false, parent)
    , onUnlock_(std::move(onUnlock))
    , countdown_(appClock().createTimer(TimerKind::Repeating)) {
    setObjectName(QStringLiteral("lockScreen"));
    setFocusPolicy(Qt::StrongFocus);
    connect(pad(), &PinPad::digitPressed, this, &LockScreen::enterDigit);
    connect(pad(), &PinPad::backspacePressed, this, &LockScreen::eraseDigit);
    connect(countdown_.get(), &Timer::timeout, this, &LockScreen::tick);
    onAppearanceChanged(this, [this] { refresh(); });
    refresh();
    // The keyring is reached once the window is open (its library loads on first use). A PIN
    // typed before the state arrives is still checked against the stored lock-out.
    runAfterFirstFrame(this, [this] { loadState(); });
}

LockScreen::~LockScreen() {
    wipe(pin_);
}

void LockScreen::loadState() {
    runPinTask(
        this,
        [](PinStore& pins) {
            return LockState{pins.lockRemainingSeconds(), pins.loadAttemptsLeft()};
        },
        [this](LockState state) {
            attemptsLeft_ = state.attemptsLeft;
            lockRemaining_ = state.lockSeconds;
            if (lockRemaining_ > 0)
                startCountdown();
            refresh();
        },
        [this](const QString& message) {
            // Only the state shown is missing; a PIN being typed or checked is left alone.
            storeError_ = message;
            refresh();
        });
}

void LockScreen::enterDigit(int digit) {
    if (pin_.size() >= PinDots::length || busy_ || lockRemaining_ >= 1)
        return;
    pin_.append(QString::number(digit));
    error_ = false;
    storeError_.clear();
    refresh();
    if (pin_.size() == PinDots::length)
        submitPin();
}

void LockScreen::eraseDigit() {
    if (pin_.isEmpty() || busy_)
        return;
    pin_.chop(1);
    refresh();
}

void LockScreen::submitPin() {
    busy_ = true;
    refresh();
    runPinTask(
        this,
        [pin = pin_](PinStore& pins) mutable -> std::optional<PinCheckResult> {
            WipeOnExit wipePin(pin);
            if (!pins.hasPin())
                return std::nullopt; // no PIN stored: any four digits open the app
            return pins.verifyPin(pin);
        },
        [this](std::optional<PinCheckResult> result) {
            if (!result || result->success) {
                busy_ = false;
                onUnlock_();
                return;
            }
            applyCheck(result->lockSeconds, result->attemptsLeft);
        },
        [this](const QString& message) { showStoreError(message); });
}

void LockScreen::applyCheck(int lockSeconds, int attemptsLeft) {
    busy_ = false;
    wipe(pin_);
    error_ = true;
    attemptsLeft_ = attemptsLeft;
    lockRemaining_ = lockSeconds;
    dots()->shake();
    if (lockSeconds > 0)
        startCountdown();
    refresh();
}

// The secure store could not answer: nothing was counted, so the entry is dropped and the
// keypad stays usable for another try.
void LockScreen::showStoreError(const QString& message) {
    busy_ = false;
    wipe(pin_);
    storeError_ = message;
    refresh();
}

void LockScreen::startCountdown() {
    countdown_->stop();
    countdown_->start(std::chrono::seconds(1));
}

void LockScreen::tick() {
    --lockRemaining_;
    if (lockRemaining_ < 1) {
        countdown_->stop();
        attemptsLeft_ = PinStore::maxAttempts;
    }
    refresh();
}

void LockScreen::refresh() {
    const Palette& palette = activePalette();
    prompt()->setText(translate(QStringLiteral("lock_title")));
    dots()->setState(static_cast<int>(pin_.size()), error_);
    pad()->setEnabled(!busy_ && lockRemaining_ < 1);
    if (lockRemaining_ >= 1)
        message()->show(QString(), QColor(),
                        translate(QStringLiteral("lock_pin_locked"),
                                  {{QStringLiteral("s"), QString::number(lockRemaining_)}}),
                        palette.error);
    else if (!storeError_.isEmpty())
        message()->show(errorLine(storeError_), palette.error, QString(), QColor());
    else if (!error_)
        message()->clear();
    else
        message()->show(translate(QStringLiteral("lock_pin_wrong")), palette.error,
                        attemptsLeft_ < PinStore::maxAttempts
                            ? translate(QStringLiteral("lock_pin_remaining"),
                                        {{QStringLiteral("n"), QString::number(attemptsLeft_)}})
                            : QString(),
                        attemptsLeft_ > 2 ? palette.warning : palette.error);
    update();
}

void LockScreen::setBackdrop(const QPixmap& backdrop) {
    backdrop_ = backdrop;
    update();
}

void LockScreen::paintEvent(QPaintEvent*) {
    const Palette& palette = activePalette();
    QPainter painter(this);
    if (!backdrop_.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), backdrop_);
    }
    QLinearGradient tint(0, 0, 0, height());
    tint.setColorAt(0, withAlpha(palette.pageBackground, 0.97));
    tint.setColorAt(1, withAlpha(palette.surface, 0.97));
    painter.fillRect(rect(), tint);
}

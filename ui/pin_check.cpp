#include "ui/pin_check.h"

#include "i18n/translate.h"
#include "lock/clock.h"
#include "lock/pin_store.h"
#include "lock/wipe.h"
#include "ui/palette.h"
#include "ui/pin_dots.h"
#include "ui/pin_message_area.h"
#include "ui/pin_task.h"
#include "ui/theme_state.h"

#include <algorithm>
#include <optional>

namespace {
struct LockState {
    int lockSeconds;
    int attemptsLeft;
};
} // namespace

PinCheck::PinCheck(QObject* parent)
    : QObject(parent)
    , attemptsLeft_(PinStore::maxAttempts)
    , countdown_(appClock().createTimer(TimerKind::Repeating)) {
    forgetDigits();
    connect(countdown_.get(), &Timer::timeout, this, &PinCheck::tick);
}

PinCheck::~PinCheck() {
    wipe(pin_);
}

// Room for four digits from the start, so that no reallocation leaves a copy of some behind.
void PinCheck::forgetDigits() {
    wipe(pin_);
    pin_.reserve(PinDots::length);
}

void PinCheck::loadState() {
    runPinTask(
        this,
        [](PinStore& pins) {
            return LockState{pins.lockRemainingSeconds(), pins.loadAttemptsLeft()};
        },
        [this](LockState state) {
            attemptsLeft_ = state.attemptsLeft;
            startLockOut(state.lockSeconds);
            Q_EMIT changed();
        },
        [this](const QString& message) {
            // Only the state shown is missing; a PIN being typed or checked is left alone.
            storeError_ = message;
            Q_EMIT changed();
        });
}

void PinCheck::enterDigit(int digit) {
    if (pin_.size() >= PinDots::length || !acceptsDigits())
        return;
    pin_.append(QChar(u'0' + digit));
    error_ = false;
    storeError_.clear();
    if (pin_.size() == PinDots::length)
        submit();
    Q_EMIT changed();
}

void PinCheck::eraseDigit() {
    if (pin_.isEmpty() || busy_)
        return;
    pin_.back() = QChar(u'0');
    pin_.chop(1);
    Q_EMIT changed();
}

void PinCheck::submit() {
    busy_ = true;
    runPinTask(
        this,
        [pin = pin_](PinStore& pins) mutable -> std::optional<PinCheckResult> {
            WipeOnExit wipePin(pin);
            if (!pins.hasPin())
                return std::nullopt; // nothing to protect: any four digits pass
            return pins.verifyPin(pin);
        },
        [this](std::optional<PinCheckResult> result) {
            if (!result || result->success) {
                busy_ = false;
                forgetDigits();
                Q_EMIT passed();
                return;
            }
            applyWrongPin(result->lockSeconds, result->attemptsLeft);
        },
        [this](const QString& message) { showStoreError(message); });
}

void PinCheck::applyWrongPin(int lockSeconds, int attemptsLeft) {
    busy_ = false;
    forgetDigits();
    error_ = true;
    attemptsLeft_ = attemptsLeft;
    startLockOut(lockSeconds);
    Q_EMIT wrongPin();
    Q_EMIT changed();
}

// The secure store could not answer: nothing was counted, so the entry is dropped and the
// keypad stays usable for another try.
void PinCheck::showStoreError(const QString& message) {
    busy_ = false;
    forgetDigits();
    storeError_ = message;
    Q_EMIT changed();
}

// The seconds shown are counted from the end of the lock-out, not one by one: a countdown that
// slept with the machine is right again at its first tick after the wake-up.
void PinCheck::startLockOut(int seconds) {
    lockRemaining_ = seconds;
    countdown_->stop();
    if (seconds < 1)
        return;
    lockEndsMs_ = appClock().nowMs() + static_cast<qint64>(seconds) * 1000;
    countdown_->start(std::chrono::seconds(1));
}

void PinCheck::tick() {
    const qint64 leftMs = lockEndsMs_ - appClock().nowMs();
    lockRemaining_ = static_cast<int>(std::max<qint64>((leftMs + 999) / 1000, 0));
    if (lockRemaining_ < 1) {
        countdown_->stop();
        attemptsLeft_ = PinStore::maxAttempts;
    }
    Q_EMIT changed();
}

void PinCheck::showMessage(PinMessageArea* area) const {
    const Palette& palette = activePalette();
    if (lockRemaining_ >= 1)
        area->show(QString(), QColor(),
                   translate(QStringLiteral("lock_pin_locked"),
                             {{QStringLiteral("s"), QString::number(lockRemaining_)}}),
                   palette.error);
    else if (!storeError_.isEmpty())
        area->show(errorLine(storeError_), palette.error, QString(), QColor());
    else if (!error_)
        area->clear();
    else
        area->show(translate(QStringLiteral("lock_pin_wrong")), palette.error,
                   attemptsLeft_ < PinStore::maxAttempts
                       ? translate(QStringLiteral("lock_pin_remaining"),
                                   {{QStringLiteral("n"), QString::number(attemptsLeft_)}})
                       : QString(),
                   attemptsLeft_ > 2 ? palette.warning : palette.error);
}

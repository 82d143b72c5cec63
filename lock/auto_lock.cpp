/*
 * Turns inactivity into a lock: counted activity replaces a single-shot timer, whose timeout sets
 * the shared locked flag that the rest of the application observes. Changed settings go to the
 * preference store first, then to the members and the timer. The free functions at the end forward
 * to one instance built on first use.
 */
#include "lock/auto_lock.h"

#include "lock/clock.h"
#include "lock/pin_presence.h"
#include "settings/preferences.h"

void AutoLock::loadSettings(const PreferenceStore& prefs) {
    setEnabledFlag(readAutoLockEnabled(prefs));
    timeoutSec_ = readAutoLockTimeout(prefs);
    // Forgets the throttle, so the first activity after loading restarts the timer.
    lastActivityMs_.reset();
    if (enabled_)
        restartTimer();
    else
        stopTimer();
}

void AutoLock::noteActivity() {
    if (!enabled_ || locked_.value())
        return;
    // The key that wakes the machine may come before the report of the wake-up: a lock that
    // fell due during sleep happens first.
    clock_.fireOverdueTimers();
    if (locked_.value())
        return;
    const qint64 now = clock_.nowMs();
    // With a limit of 999 ms, activity counted at 5000 makes one at 5999 ignored, while one at
    // 6000 restarts the timer.
    if (lastActivityMs_ && now - *lastActivityMs_ <= activityThrottleMs)
        return;
    lastActivityMs_ = now;
    restartTimer();
}

void AutoLock::lock() {
    locked_.set(true);
}

void AutoLock::unlock() {
    locked_.set(false);
    if (enabled_)
        restartTimer();
}

void AutoLock::setEnabled(PreferenceStore& prefs, bool on) {
    writePref(prefs, prefs::autoLockEnabled, on);
    setEnabledFlag(on);
    if (on) {
        restartTimer();
        return;
    }
    stopTimer();
    // Switching the lock off also opens an application that is locked.
    locked_.set(false);
}

void AutoLock::setEnabledFlag(bool on) {
    if (on == enabled_)
        return;
    // Set before the signal, because SleepHold reads isEnabled() in its handler.
    enabled_ = on;
    Q_EMIT enabledChanged(on);
}

void AutoLock::setTimeout(PreferenceStore& prefs, int seconds) {
    writePref(prefs, prefs::autoLockTimeoutSec, seconds);
    timeoutSec_ = seconds;
    if (enabled_)
        restartTimer();
}

std::optional<qint64> AutoLock::lockDueAtMs() const {
    if (!timer_ || !timer_->isActive())
        return std::nullopt;
    // Started at 10000 with a timeout of 300 seconds, the lock is due at 310000.
    return timerStartedMs_ + static_cast<qint64>(timeoutSec_) * 1000;
}

void AutoLock::restartTimer() {
    stopTimer();
    // A timeout of zero or less leaves no timer, so inactivity does not lock.
    if (timeoutSec_ <= 0)
        return;
    timer_ = clock_.createTimer(TimerKind::SingleShot);
    connect(timer_.get(), &Timer::timeout, this, [this] { locked_.set(true); });
    timerStartedMs_ = clock_.nowMs();
    timer_->start(std::chrono::seconds(timeoutSec_));
}

void AutoLock::stopTimer() {
    timer_.reset();
}

ObservableBool& lockedNotifier() {
    static ObservableBool notifier(false);
    return notifier;
}

AutoLock& autoLock() {
    static AutoLock instance(appClock(), lockedNotifier());
    return instance;
}

void loadAutoLockSettings(const PreferenceStore& prefs) {
    autoLock().loadSettings(prefs);
}
void noteActivity() {
    autoLock().noteActivity();
}
void lockNow() {
    if (pinSetNotifier().value())
        autoLock().lock();
}
void unlock() {
    autoLock().unlock();
}
void setAutoLockEnabled(PreferenceStore& prefs, bool on) {
    autoLock().setEnabled(prefs, on);
}
void setAutoLockTimeout(PreferenceStore& prefs, int seconds) {
    autoLock().setTimeout(prefs, seconds);
}
bool readAutoLockEnabled(const PreferenceStore& prefs) {
    return readPref(prefs, prefs::autoLockEnabled);
}
int readAutoLockTimeout(const PreferenceStore& prefs) {
    return readPref(prefs, prefs::autoLockTimeoutSec);
}

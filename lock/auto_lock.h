#pragma once

#include "lock/clock.h"
#include "settings/observable.h"

#include <QObject>

#include <memory>
#include <optional>

class PreferenceStore;

// Locks the application after a period without activity (pointer or keyboard) by setting
// `locked`. Its enabled flag is the switch of the whole app lock. At most one inactivity timer
// exists at a time; its period counts the time the machine sleeps.
class AutoLock : public QObject {
    Q_OBJECT
public:
    // Activity closer than this to the last counted one does not restart the timer again.
    static constexpr qint64 activityThrottleMs = 999;

    AutoLock(Clock& clock, ObservableBool& locked)
        : clock_(clock)
        , locked_(locked) {}

    // Reads the enabled flag and the timeout; starts the timer when enabled, else stops it.
    void loadSettings(const PreferenceStore& prefs);
    void noteActivity();
    // Locks at once, whatever the timer says.
    void lock();
    void unlock();
    // Stores the flag first: a failing write (StoreError) changes nothing.
    void setEnabled(PreferenceStore& prefs, bool on);
    void setTimeout(PreferenceStore& prefs, int seconds);

    bool isEnabled() const { return enabled_; }
    int timeoutSec() const { return timeoutSec_; }
    // When the running timer will lock, in the clock's milliseconds; nothing when none runs.
    std::optional<qint64> lockDueAtMs() const;

Q_SIGNALS:
    void enabledChanged(bool on);

private:
    void setEnabledFlag(bool on);
    void restartTimer();
    void stopTimer();

    Clock& clock_;
    ObservableBool& locked_;
    bool enabled_ = false;
    int timeoutSec_ = 300;
    std::unique_ptr<Timer> timer_;
    qint64 timerStartedMs_ = 0;
    std::optional<qint64> lastActivityMs_;
};

// The app-wide lock state: true while the lock screen covers the application.
ObservableBool& lockedNotifier();

// The one auto-lock of the running application, on appClock() and lockedNotifier().
AutoLock& autoLock();

// The operations the screens call, on the app-wide instance.
void loadAutoLockSettings(const PreferenceStore& prefs);
void noteActivity();
// The user asks for the lock (the rail's button, Control+L): it locks when a PIN is set, the only
// case in which the lock screen keeps anyone out.
void lockNow();
void unlock();
void setAutoLockEnabled(PreferenceStore& prefs, bool on);
void setAutoLockTimeout(PreferenceStore& prefs, int seconds);
bool readAutoLockEnabled(const PreferenceStore& prefs);
int readAutoLockTimeout(const PreferenceStore& prefs);

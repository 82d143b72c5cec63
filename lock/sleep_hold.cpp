/*
 * Keeps the hold on sleep in step with two conditions by reading both again whenever either
 * signals a change.
 */
#include "lock/sleep_hold.h"

#include "lock/auto_lock.h"
#include "platform/session_lock_monitor.h"
#include "settings/observable.h"

SleepHold::SleepHold(SessionLockMonitor& monitor, const AutoLock& autoLock,
                     const ObservableBool& pinSet, QObject* parent)
    : QObject(parent)
    , monitor_(monitor)
    , autoLock_(autoLock)
    , pinSet_(pinSet) {
    connect(&autoLock, &AutoLock::enabledChanged, this, &SleepHold::follow);
    connect(&pinSet, &ObservableBool::changed, this, &SleepHold::follow);
    // The signals report only later changes, so the starting state is applied here.
    follow();
}

void SleepHold::follow() {
    monitor_.holdSleep(autoLock_.isEnabled() && pinSet_.value());
}

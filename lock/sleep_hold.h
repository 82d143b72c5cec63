#pragma once

#include <QObject>

class AutoLock;
class ObservableBool;
class SessionLockMonitor;

// Has the session monitor hold the machine's sleep back for the lock while the app lock is
// armed: auto-lock on and a PIN set. Without it the sleep may come before the lock, and the app
// would lock only when the machine wakes up.
class SleepHold : public QObject {
    Q_OBJECT
public:
    SleepHold(SessionLockMonitor& monitor, const AutoLock& autoLock, const ObservableBool& pinSet,
              QObject* parent = nullptr);

private:
    void follow();

    SessionLockMonitor& monitor_;
    const AutoLock& autoLock_;
    const ObservableBool& pinSet_;
};

#pragma once

#include <QFutureWatcher>
#include <QObject>

#include <functional>
#include <memory>

class AutoLock;
class ObservableBool;
class SessionLockMonitor;

// Locks the application when the desktop session locks or the machine is about to sleep, while
// the app lock is on: auto-lock enabled and a PIN set. Once it has locked, or found no lock due,
// it lets a waiting sleep go on. Whether a PIN is set is asked off the
// user-interface thread, since the secure store blocks; when the store cannot say, the app locks
// (the safe side: without a PIN the lock screen lets any PIN through).
class SessionLockFollower : public QObject {
    Q_OBJECT
public:
    // True when a PIN is set; runs on a worker and may throw.
    using PinQuestion = std::function<bool()>;

    SessionLockFollower(SessionLockMonitor& monitor, const AutoLock& autoLock,
                        ObservableBool& locked, PinQuestion pinIsSet, QObject* parent = nullptr);
    ~SessionLockFollower() override;

    // True while the question about the PIN is out.
    bool checking() const;

private:
    void sessionLocking();
    void answered();

    void decided();

    SessionLockMonitor& monitor_;
    const AutoLock& autoLock_;
    ObservableBool& locked_;
    PinQuestion pinIsSet_;
    std::unique_ptr<QFutureWatcher<bool>> question_;
};

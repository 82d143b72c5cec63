#pragma once

#include <QObject>

// The moments the desktop session wants secrets out of sight: the session locks (the login
// manager or the screen saver says so) or the machine is about to sleep.
class SessionLockMonitor : public QObject {
    Q_OBJECT
public:
    static constexpr const char* serviceName = "session_lock_monitor";
    using QObject::QObject;

Q_SIGNALS:
    void sessionLocking();
};

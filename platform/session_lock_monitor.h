#pragma once

#include <QObject>

// The moments the desktop session wants secrets out of sight: the session locks (the login
// manager or the screen saver says so) or the machine is about to sleep. While asked to, it
// also keeps the machine's sleep waiting (a few seconds at most, the login manager's limit)
// until the app has locked, so that the app is locked before the machine sleeps rather than
// when it wakes.
class SessionLockMonitor : public QObject {
    Q_OBJECT
public:
    static constexpr const char* serviceName = "session_lock_monitor";
    using QObject::QObject;

    // Whether a sleep that starts waits for sleepMayGoOn(); asked for, the hold is taken now and
    // again after every wake-up.
    virtual void holdSleep(bool hold) = 0;
    // What a sleep's sessionLocking() asked for is done (locked, or no lock due): the sleep
    // goes on. Nothing happens when no sleep is waiting.
    virtual void sleepMayGoOn() = 0;

Q_SIGNALS:
    void sessionLocking();
};

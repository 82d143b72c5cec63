#pragma once

#include "platform/session_lock_monitor.h"

#include <QDBusAbstractInterface>
#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>

#include <memory>
#include <vector>

// One D-Bus object's interface whose signals are connected like Qt signals; the class names the
// signals it forwards.
class LogindSessionProxy : public QDBusAbstractInterface {
    Q_OBJECT
public:
    LogindSessionProxy(const QString& path, const QDBusConnection& bus, QObject* parent);
Q_SIGNALS:
    void Lock();
};

class LogindManagerProxy : public QDBusAbstractInterface {
    Q_OBJECT
public:
    LogindManagerProxy(const QDBusConnection& bus, QObject* parent);
Q_SIGNALS:
    void PrepareForSleep(bool start);
};

class ScreenSaverProxy : public QDBusAbstractInterface {
    Q_OBJECT
public:
    // `name` is both the service and the interface ("org.gnome.ScreenSaver").
    ScreenSaverProxy(const QString& name, const QString& path, const QDBusConnection& bus,
                     QObject* parent);
Q_SIGNALS:
    void ActiveChanged(bool active);
};

// The session's lock and the machine's sleep from systemd-logind on the system bus (the `Lock`
// signal of our own session, `PrepareForSleep(true)`), and the desktop's screen saver on the
// session bus (`ActiveChanged(true)` of org.freedesktop.ScreenSaver or org.gnome.ScreenSaver).
// Nothing is asked before start(), which the host calls once the window is open: finding our
// session is a round trip. A bus or a service that is not there simply never reports.
// The hold on sleep is logind's "delay" inhibitor for "sleep": a file descriptor that logind
// waits for (up to its InhibitDelayMaxSec) before the machine sleeps, let go by closing it.
class DBusSessionLockMonitor : public SessionLockMonitor {
    Q_OBJECT
public:
    // `sessionId` is logind's id of our session; empty: XDG_SESSION_ID, else logind's "auto"
    // (the session of the calling process).
    DBusSessionLockMonitor(QDBusConnection systemBus, QDBusConnection sessionBus,
                           QString sessionId = {}, QObject* parent = nullptr);
    ~DBusSessionLockMonitor() override;

    // Subscribes to the signals; later calls do nothing.
    void start();

    void holdSleep(bool hold) override;
    void sleepMayGoOn() override;

private:
    void followLogind();
    void followScreenSavers();
    void prepareForSleep(bool start);
    void takeInhibitor();

    QDBusConnection systemBus_;
    QDBusConnection sessionBus_;
    QString sessionId_;
    bool started_ = false;
    bool holdWanted_ = false;
    // Between PrepareForSleep(true) and PrepareForSleep(false).
    bool sleeping_ = false;
    bool inhibitAsked_ = false;
    QDBusUnixFileDescriptor inhibitor_;
};

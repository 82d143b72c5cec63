/*
 * Turns D-Bus signals about locking, sleep and the screen saver into sessionLocking(), and holds a
 * logind inhibitor so that the application can act before the machine sleeps. start() subscribes
 * first and then asks for the inhibitor. From there prepareForSleep(), holdSleep() and
 * sleepMayGoOn() share the flags that decide when the descriptor is taken and when it is closed.
 * One lock can be reported by several sources, so a listener has to accept repeated signals.
 */
#include "platform/linux/dbus_session_lock_monitor.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {
const QString logindService = QStringLiteral("org.freedesktop.login1");
const QString logindPath = QStringLiteral("/org/freedesktop/login1");
const QString logindManager = QStringLiteral("org.freedesktop.login1.Manager");

// The object path of the session `id`; empty when logind is not there or does not know it.
QString sessionPath(const QDBusConnection& bus, const QString& id) {
    QDBusMessage call = QDBusMessage::createMethodCall(logindService, logindPath, logindManager,
                                                       QStringLiteral("GetSession"));
    call << id;
    // Blocks until logind answers. An error reply or one without arguments gives an empty path,
    // which followLogind() takes as no session to follow.
    const QDBusMessage reply = bus.call(call);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().first().value<QDBusObjectPath>().path();
}
} // namespace

// QtDBus subscribes when a slot is connected to a signal declared in the proxy class, matching it
// by name and parameters, so those must equal the ones on the bus.
LogindSessionProxy::LogindSessionProxy(const QString& path, const QDBusConnection& bus,
                                       QObject* parent)
    : QDBusAbstractInterface(logindService, path, "org.freedesktop.login1.Session", bus, parent) {}

LogindManagerProxy::LogindManagerProxy(const QDBusConnection& bus, QObject* parent)
    : QDBusAbstractInterface(logindService, logindPath, "org.freedesktop.login1.Manager", bus,
                             parent) {}

// The temporary Latin-1 bytes live until the base constructor has returned.
ScreenSaverProxy::ScreenSaverProxy(const QString& name, const QString& path,
                                   const QDBusConnection& bus, QObject* parent)
    : QDBusAbstractInterface(name, path, name.toLatin1().constData(), bus, parent) {}

DBusSessionLockMonitor::DBusSessionLockMonitor(QDBusConnection systemBus,
                                               QDBusConnection sessionBus, QString sessionId,
                                               QObject* parent)
    : SessionLockMonitor(parent)
    , systemBus_(std::move(systemBus))
    , sessionBus_(std::move(sessionBus))
    , sessionId_(std::move(sessionId)) {
    if (sessionId_.isEmpty())
        sessionId_ = qEnvironmentVariable("XDG_SESSION_ID", QStringLiteral("auto"));
}

DBusSessionLockMonitor::~DBusSessionLockMonitor() = default;

void DBusSessionLockMonitor::start() {
    if (started_)
        return;
    // Set before takeInhibitor(), which refuses to ask while this is false. A holdSleep(true) made
    // before start() was only noted in holdWanted_ and takes effect at the end of this method.
    started_ = true;
    if (systemBus_.isConnected())
        followLogind();
    if (sessionBus_.isConnected())
        followScreenSavers();
    takeInhibitor();
}

void DBusSessionLockMonitor::holdSleep(bool hold) {
    // Recorded even while a request is pending: after hold, release and hold again, the one
    // outstanding answer finds the hold wanted and is kept, with no second request.
    holdWanted_ = hold;
    if (hold)
        takeInhibitor();
    else
        inhibitor_ = QDBusUnixFileDescriptor();
}

void DBusSessionLockMonitor::sleepMayGoOn() {
    // Outside a sleep the call does nothing, so the inhibitor stays in place for the next one.
    if (sleeping_)
        inhibitor_ = QDBusUnixFileDescriptor(); // closing our descriptor lets logind go on
}

void DBusSessionLockMonitor::prepareForSleep(bool start) {
    // Updated before the signal, because a directly connected slot may call sleepMayGoOn() at once
    // and that needs sleeping_ to be true. On waking it must be false before takeInhibitor() will
    // ask again.
    sleeping_ = start;
    if (start)
        Q_EMIT sessionLocking();
    else
        takeInhibitor(); // for the next sleep
}

// Asked without waiting: the window must not stall on the system bus. An answer that comes
// when the hold is no longer wanted, or while a sleep is under way, is dropped (and its
// descriptor closed with it).
void DBusSessionLockMonitor::takeInhibitor() {
    if (!started_ || !systemBus_.isConnected() || !holdWanted_ || sleeping_ ||
        inhibitor_.isValid() || inhibitAsked_)
        return;
    // Keeps a second request from going out before the first is answered, which would leave two
    // descriptors to account for.
    inhibitAsked_ = true;
    QDBusMessage call = QDBusMessage::createMethodCall(logindService, logindPath, logindManager,
                                                       QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep") << QStringLiteral("Quillmark")
         << QStringLiteral("Lock the app before the machine sleeps") << QStringLiteral("delay");
    auto* watcher = new QDBusPendingCallWatcher(systemBus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        inhibitAsked_ = false;
        const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *watcher;
        // After an error nothing is retried here; the next holdSleep(true) or the next wake-up
        // asks again.
        if (reply.isError() || !holdWanted_ || sleeping_)
            return;
        // A descriptor of our own: the reply's copy closes with the watcher.
        inhibitor_ = QDBusUnixFileDescriptor(reply.value().fileDescriptor());
    });
}

void DBusSessionLockMonitor::followLogind() {
    auto* manager = new LogindManagerProxy(systemBus_, this);
    // Connected before the session is looked up, so sleep is still reported when logind does not
    // know the session.
    connect(manager, &LogindManagerProxy::PrepareForSleep, this,
            &DBusSessionLockMonitor::prepareForSleep);
    const QString path = sessionPath(systemBus_, sessionId_);
    if (path.isEmpty())
        return;
    auto* session = new LogindSessionProxy(path, systemBus_, this);
    connect(session, &LogindSessionProxy::Lock, this, &SessionLockMonitor::sessionLocking);
}

// KDE and most desktops answer as org.freedesktop.ScreenSaver, GNOME as org.gnome.ScreenSaver;
// whichever is there reports.
void DBusSessionLockMonitor::followScreenSavers() {
    const std::pair<QString, QString> savers[] = {
        {QStringLiteral("org.freedesktop.ScreenSaver"),
         QStringLiteral("/org/freedesktop/ScreenSaver")},
        {QStringLiteral("org.gnome.ScreenSaver"), QStringLiteral("/org/gnome/ScreenSaver")},
    };
    // Both names are followed without checking which one exists, so no round trip is spent on
    // choosing.
    for (const auto& [name, path] : savers) {
        auto* saver = new ScreenSaverProxy(name, path, sessionBus_, this);
        connect(saver, &ScreenSaverProxy::ActiveChanged, this, [this](bool active) {
            // The end of the screen saver, ActiveChanged(false), is ignored: this class reports
            // locking, not unlocking.
            if (active)
                Q_EMIT sessionLocking();
        });
    }
}

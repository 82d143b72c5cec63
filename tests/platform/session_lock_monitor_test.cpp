/*
 * Runs the D-Bus session lock monitor against mock desktop services on a private bus. MockDesktop
 * starts the bus daemon and the mocks, then makes them emit the signals of a locking session, a
 * coming sleep or a screen saver. The monitor turns these into sessionLocking, which the fixture
 * counts and, in the later tests, a follower turns into the app lock. In the other direction, the
 * sleep hold's inhibitors are read back from the mock logind. Signals and inhibitors cross process
 * borders, so the tests wait for a state instead of reading it at once.
 */
#include "platform/linux/dbus_session_lock_monitor.h"

#include "lock/auto_lock.h"
#include "lock/session_lock_follower.h"
#include "lock/sleep_hold.h"
#include "settings/preferences.h"
#include "tests/fakes/manual_clock.h"
#include "tests/fakes/memory_preference_store.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QProcess>
#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Debian's interpreter, where python3-dbusmock lives (another python3 may come first on PATH).
const QString python = QStringLiteral("/usr/bin/python3");
const QString logind = QStringLiteral("org.freedesktop.login1");
const QString logindPath = QStringLiteral("/org/freedesktop/login1");
const QString mockInterface = QStringLiteral("org.freedesktop.DBus.Mock");
const QString freedesktopSaver = QStringLiteral("org.freedesktop.ScreenSaver");
const QString freedesktopSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString gnomeSaver = QStringLiteral("org.gnome.ScreenSaver");
const QString gnomeSaverPath = QStringLiteral("/org/gnome/ScreenSaver");

bool dbusmockInstalled() {
    QProcess probe;
    probe.start(python, {QStringLiteral("-c"), QStringLiteral("import dbusmock")});
    // An interpreter that cannot start makes waitForFinished return false, so a missing python3
    // counts as a missing module.
    return probe.waitForFinished() && probe.exitStatus() == QProcess::NormalExit &&
           probe.exitCode() == 0;
}

// A private bus with python-dbusmock's stand-ins on it: logind from its template (the bus plays
// the system bus), GNOME's screen saver from its template and the freedesktop screen saver as a
// bare mock object (the bus plays the session bus too).
class MockDesktop {
public:
    // The order matters: the daemon gives the address, the mocks need the address, and the
    // sessions need the logind mock.
    MockDesktop() {
        // Without forking, the daemon stays our child process, so the destructor can end it. It
        // prints its address on standard output, where the line is read below.
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"),
                       QStringLiteral("--print-address=1")});
        // On this early return bus_ stays null and ready_ stays false, which SetUp turns into a
        // failure.
        if (!daemon_.waitForReadyRead(10000))
            return;
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        bus_ = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address_, QStringLiteral("mock-desktop")));
        mock({QStringLiteral("--system"), QStringLiteral("--template"), QStringLiteral("logind")},
             logind);
        mock({QStringLiteral("--template"), QStringLiteral("gnome_screensaver")}, gnomeSaver);
        mock({freedesktopSaver, freedesktopSaverPath, freedesktopSaver}, freedesktopSaver);
        // The user id is unsigned because D-Bus tells signed and unsigned integers apart. The id
        // "ours" is the one SetUp gives to the monitor; "other" exists only to be ignored.
        call(
            logind, logindPath, mockInterface, QStringLiteral("AddSession"),
            {QStringLiteral("ours"), QStringLiteral("seat0"), 1000u, QStringLiteral("user"), true});
        call(logind, logindPath, mockInterface, QStringLiteral("AddSession"),
             {QStringLiteral("other"), QStringLiteral("seat0"), 1001u, QStringLiteral("guest"),
              false});
    }
    ~MockDesktop() {
        // The mocks go first, while their bus still runs, and the daemon last. Waiting for each
        // process leaves none behind for the next test's desktop.
        for (auto& process : mocks_) {
            process->terminate();
            process->waitForFinished();
        }
        // The pointer is null when the daemon never printed an address.
        if (bus_)
            QDBusConnection::disconnectFromBus(bus_->name());
        daemon_.terminate();
        daemon_.waitForFinished();
    }

    bool ready() const { return ready_; }
    // Valid only once ready() has returned true, since bus_ may be null before that.
    const QDBusConnection& bus() const { return *bus_; }

    void lockSession(const QString& id) {
        call(logind, logindPath + QStringLiteral("/session/") + id,
             QStringLiteral("org.freedesktop.login1.Session"), QStringLiteral("Lock"), {});
    }
    // logind sends true before the machine sleeps and false after it wakes up. Here only the
    // signal is sent, and nothing sleeps.
    void prepareForSleep(bool start) {
        emitSignal(logind, logindPath, QStringLiteral("org.freedesktop.login1.Manager"),
                   QStringLiteral("PrepareForSleep"), start);
    }
    // The delay inhibitors for sleep that the app holds, as logind lists them.
    int sleepDelays() {
        const QDBusMessage reply = bus_->call(QDBusMessage::createMethodCall(
            logind, logindPath, QStringLiteral("org.freedesktop.login1.Manager"),
            QStringLiteral("ListInhibitors")));
        // -1 matches no expected count, so a failed call never passes for "no inhibitors".
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return -1;
        // The reply is an array of structures, which Qt hands over undecoded, so it is taken apart
        // by hand below.
        const auto list = reply.arguments().first().value<QDBusArgument>();
        int count = 0;
        list.beginArray();
        while (!list.atEnd()) {
            QString what, who, why, mode;
            uint uid = 0, pid = 0;
            list.beginStructure();
            // The fields have to be read in the order logind sends them, including those that are
            // not compared.
            list >> what >> who >> why >> mode >> uid >> pid;
            list.endStructure();
            // Adds 1 for an exact match on all three fields and 0 otherwise: an inhibitor with the
            // mode "block" or one held by another program does not count.
            count += what == QStringLiteral("sleep") && who == QStringLiteral("Quillmark") &&
                     mode == QStringLiteral("delay");
        }
        list.endArray();
        return count;
    }
    void gnomeScreenSaver(bool active) {
        call(gnomeSaver, gnomeSaverPath, gnomeSaver, QStringLiteral("SetActive"), {active});
    }
    void freedesktopScreenSaver(bool active) {
        // This mock is bare and has no method that would change its state, so its signal is
        // emitted directly.
        emitSignal(freedesktopSaver, freedesktopSaverPath, freedesktopSaver,
                   QStringLiteral("ActiveChanged"), active);
    }

private:
    // Starts one mock process and returns once its name is on the bus or 20 seconds have passed,
    // so that the calls that follow find their service.
    void mock(QStringList arguments, const QString& name) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Both addresses lead to the private bus, so a mock started with --system also lands there
        // and never touches the real system bus.
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), address_);
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
        process->setProcessEnvironment(environment);
        // Two prepends in reverse order: the command becomes "-m dbusmock" followed by the
        // caller's arguments.
        arguments.prepend(QStringLiteral("dbusmock"));
        arguments.prepend(QStringLiteral("-m"));
        process->start(python, arguments);
        mocks_.push_back(std::move(process));
        ready_ = QTest::qWaitFor(
            [&] { return bus_->interface()->isServiceRegistered(name).value(); }, 20000);
    }
    void call(const QString& service, const QString& path, const QString& interface,
              const QString& method, const QVariantList& arguments) {
        QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
        message.setArguments(arguments);
        const QDBusMessage reply = bus_->call(message);
        // One failed call keeps ready_ false through all later calls, so the constructor needs no
        // check after each one.
        ready_ = ready_ && reply.type() == QDBusMessage::ReplyMessage;
    }
    void emitSignal(const QString& service, const QString& path, const QString& interface,
                    const QString& name, bool argument) {
        // "b" is the D-Bus signature of the single boolean. The inner list is wrapped in a variant
        // to stay one argument, the list of the signal's own arguments.
        call(service, path, mockInterface, QStringLiteral("EmitSignal"),
             {interface, name, QStringLiteral("b"),
              QVariant::fromValue(QVariantList{QVariant::fromValue(QDBusVariant(argument))})});
    }

    QProcess daemon_;
    QString address_;
    std::unique_ptr<QDBusConnection> bus_;
    std::vector<std::unique_ptr<QProcess>> mocks_;
    bool ready_ = false;
};

class SessionLockMonitorTest : public ::testing::Test {
protected:
    // A skip or a failed assertion here keeps the test body from running, so the tests may use
    // desktop and monitor unchecked.
    void SetUp() override {
        if (!dbusmockInstalled())
            GTEST_SKIP() << "python3-dbusmock is missing (scripts/packages.txt lists it)";
        desktop = std::make_unique<MockDesktop>();
        ASSERT_TRUE(desktop->ready()) << "the mock desktop did not start";
        // The one private bus is passed twice, as system bus and as session bus.
        monitor = std::make_unique<DBusSessionLockMonitor>(desktop->bus(), desktop->bus(),
                                                           QStringLiteral("ours"));
        // Connected before start(), so that no report goes uncounted.
        QObject::connect(monitor.get(), &SessionLockMonitor::sessionLocking, [this] { ++reports; });
        monitor->start();
    }
    // Each action's signal has come back once the count reaches `expected`.
    bool reportsReach(int expected) {
        // Waits for at least the expected number, then demands exactly that number: with 2
        // expected, a count of 3 fails.
        return QTest::qWaitFor([&] { return reports >= expected; }, 20000) && reports == expected;
    }

    // Declared before the monitor and so destroyed after it: the bus is still there while the
    // monitor goes away.
    std::unique_ptr<MockDesktop> desktop;
    std::unique_ptr<DBusSessionLockMonitor> monitor;
    int reports = 0;
};

// Each step ends with a signal that reports, so one that should not report has been delivered
// (signals of one sender arrive in order) by the time the count is read.
TEST_F(SessionLockMonitorTest, ReportsOurSessionsLockSleepAndActiveScreenSavers) {
    // The count is never reset in this test, so the expected totals rise from 1 to 4, one for each
    // pair of actions.
    desktop->lockSession(QStringLiteral("other"));
    desktop->lockSession(QStringLiteral("ours"));
    EXPECT_TRUE(reportsReach(1)) << "Lock of our session, not of another";
    desktop->prepareForSleep(false);
    desktop->prepareForSleep(true);
    EXPECT_TRUE(reportsReach(2)) << "PrepareForSleep(true), not the wake-up";
    desktop->gnomeScreenSaver(false);
    desktop->gnomeScreenSaver(true);
    EXPECT_TRUE(reportsReach(3)) << "GNOME's screen saver turning active";
    desktop->freedesktopScreenSaver(false);
    desktop->freedesktopScreenSaver(true);
    EXPECT_TRUE(reportsReach(4)) << "the freedesktop screen saver turning active";
}

TEST_F(SessionLockMonitorTest, TheAppLocksWithTheSessionOnlyWithAPinAndAutoLockOn) {
    MemoryPreferenceStore prefs;
    ManualClock clock;
    ObservableBool locked{false};
    AutoLock autoLock{clock, locked};
    bool pinSet = false;
    // The lambda reads pinSet by reference, so each case below changes the answer without a new
    // follower.
    SessionLockFollower follower(*monitor, autoLock, locked, [&pinSet] { return pinSet; });
    const struct {
        const char* name;
        bool pinSet;
        bool autoLockOn;
        bool sleep; // PrepareForSleep(true) rather than Lock
        bool locks;
    } cases[] = {
        {"Lock, PIN and auto-lock", true, true, false, true},
        {"PrepareForSleep, PIN and auto-lock", true, true, true, true},
        {"Lock without a PIN", false, true, false, false},
        {"PrepareForSleep without a PIN", false, true, true, false},
        {"Lock with auto-lock off", true, false, false, false},
        {"PrepareForSleep with auto-lock off", true, false, true, false},
    };
    for (const auto& c : cases) {
        pinSet = c.pinSet;
        autoLock.setEnabled(prefs, c.autoLockOn);
        // The case before may have locked the app, and the follower asks nothing while it is
        // locked.
        locked.set(false);
        const int before = reports;
        if (c.sleep)
            desktop->prepareForSleep(true);
        else
            desktop->lockSession(QStringLiteral("ours"));
        // The report has to be awaited first: checking() is also false before the signal arrives,
        // so the next wait alone could end too early.
        ASSERT_TRUE(reportsReach(before + 1)) << c.name;
        ASSERT_TRUE(QTest::qWaitFor([&] { return !follower.checking(); }, 20000)) << c.name;
        EXPECT_EQ(locked.value(), c.locks) << c.name;
    }
}

// logind waits for a delay inhibitor before the machine sleeps: the app holds one while its lock
// is armed, lets it go once locked, and takes it again when the machine wakes up.
TEST_F(SessionLockMonitorTest, TheSleepWaitsUntilTheAppIsLockedAndIsHeldAgainAfterTheWakeUp) {
    MemoryPreferenceStore prefs;
    ManualClock clock;
    ObservableBool locked{false};
    AutoLock autoLock{clock, locked};
    ObservableBool pinSet{true};
    // Switched on before the hold exists, so the first inhibitor comes from its construction and
    // not from a later change.
    autoLock.setEnabled(prefs, true);
    SessionLockFollower follower(*monitor, autoLock, locked, [] { return true; });
    SleepHold hold(*monitor, autoLock, pinSet);
    // Polls, because an inhibitor is taken and let go over the bus and the list may lag behind.
    const auto delaysReach = [this](int expected) {
        return QTest::qWaitFor([&] { return desktop->sleepDelays() == expected; }, 20000);
    };
    ASSERT_TRUE(delaysReach(1)) << "held while a PIN is set and auto-lock is on";

    int delaysAtLock = -1;
    // Asks logind from within the change itself. A value of 1 means the inhibitor was still held
    // when the app locked; 0 would mean the machine could already sleep.
    QObject::connect(&locked, &ObservableBool::changed,
                     [&] { delaysAtLock = desktop->sleepDelays(); });
    desktop->prepareForSleep(true);
    ASSERT_TRUE(delaysReach(0)) << "let go once locked";
    EXPECT_TRUE(locked.value());
    EXPECT_EQ(delaysAtLock, 1) << "the sleep still waited when the app locked";

    // Nothing has unlocked the app since, so the hold must return even while it is locked.
    desktop->prepareForSleep(false);
    EXPECT_TRUE(delaysReach(1)) << "held again after the wake-up";
    pinSet.set(false);
    EXPECT_TRUE(delaysReach(0)) << "no PIN, no hold";
    pinSet.set(true);
    // Without an inhibitor held here, the count of 0 expected next would prove nothing about
    // auto-lock.
    ASSERT_TRUE(delaysReach(1));
    autoLock.setEnabled(prefs, false);
    EXPECT_TRUE(delaysReach(0)) << "auto-lock off, no hold";
}

} // namespace

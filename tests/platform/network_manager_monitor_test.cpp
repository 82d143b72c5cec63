/*
 * Checks how a NetworkManager type name becomes a ConnectionType, and how the monitor follows the
 * active connections over D-Bus. The bus test publishes a fake NetworkManager whose objects live
 * in a thread of their own, creates the monitor in the test thread, then changes the list and
 * announces it. The monitor responds by reading the list back, and the fake counts these reads so
 * the test knows when to go on. The list and the counter are shared by both threads under one
 * mutex. The fake must be registered before the monitor is created.
 */
#include "platform/linux/network_manager_monitor.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>

#include <gtest/gtest.h>

#include <mutex>

namespace {

using Type = std::optional<ConnectionType>;

TEST(NetworkManagerMonitorTest, ConnectionTypeNamesMapToTypes) {
    // Loopback maps to no type at all, while a name the mapping cannot know still counts as a
    // connection of type Other.
    const std::pair<const char*, Type> cases[] = {
        {"loopback", std::nullopt},
        {"802-11-wireless", ConnectionType::Wifi},
        {"802-3-ethernet", ConnectionType::Ethernet},
        {"gsm", ConnectionType::Mobile},
        {"cdma", ConnectionType::Mobile},
        {"vpn", ConnectionType::Vpn},
        {"wireguard", ConnectionType::Vpn},
        {"bluetooth", ConnectionType::Bluetooth},
        {"bridge", ConnectionType::Other},
        {"a-future-type", ConnectionType::Other},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(connectionTypeOfNetworkManagerType(QLatin1String(name)), expected) << name;
}

const QString managerService = QStringLiteral("org.freedesktop.NetworkManager");
const QString managerPath = QStringLiteral("/org/freedesktop/NetworkManager");

QDBusObjectPath activePath(int number) {
    return QDBusObjectPath(managerPath + QStringLiteral("/ActiveConnection/") +
                           QString::number(number));
}

class FakeActiveConnection : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager.Connection.Active")
    Q_PROPERTY(QString Type READ type)
public:
    explicit FakeActiveConnection(QString type)
        : type_(std::move(type)) {}
    QString type() const { return type_; }

private:
    QString type_;
};

class FakeManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager")
    Q_PROPERTY(QList<QDBusObjectPath> ActiveConnections READ activeConnections)
public:
    // Runs in the fake's thread when the property is read over the bus. Counting and copying
    // happen under one lock, so a counted read returns the list as it stood at that moment.
    QList<QDBusObjectPath> activeConnections() const {
        const std::lock_guard lock(mutex_);
        ++reads_;
        return active_;
    }
    int reads() const {
        const std::lock_guard lock(mutex_);
        return reads_;
    }
    void setActiveConnections(QList<QDBusObjectPath> active) {
        const std::lock_guard lock(mutex_);
        active_ = std::move(active);
    }

private:
    mutable std::mutex mutex_;
    mutable int reads_ = 0;
    QList<QDBusObjectPath> active_;
};

// A stand-in NetworkManager on the test session's bus, answering from a thread of its own
// because the monitor's calls block the thread that makes them.
class FakeNetworkManager {
public:
    FakeNetworkManager()
        : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                             QStringLiteral("fake-network-manager"))) {
        const std::pair<int, const char*> connections[] = {
            {1, "802-11-wireless"}, {2, "vpn"}, {3, "loopback"}};
        for (const auto& [number, type] : connections) {
            auto* connection = new FakeActiveConnection(QLatin1String(type));
            // Moved before registration, so Qt answers property reads in thread_ and not in the
            // test thread, which may be blocked waiting for that answer.
            connection->moveToThread(&thread_);
            bus_.registerObject(activePath(number).path(), connection,
                                QDBusConnection::ExportAllProperties);
            objects_.emplace_back(connection);
        }
        manager_.moveToThread(&thread_);
        bus_.registerObject(managerPath, &manager_, QDBusConnection::ExportAllProperties);
        // The name is claimed last, once the objects are registered, so whoever sees the service
        // also finds its objects.
        bus_.registerService(managerService);
        thread_.start();
    }
    ~FakeNetworkManager() {
        bus_.unregisterService(managerService);
        // The thread must have ended before the members go, because manager_ and objects_ belong
        // to it and are destroyed from the test thread.
        thread_.quit();
        thread_.wait();
        QDBusConnection::disconnectFromBus(bus_.name());
    }

    // Changes the active connections, announces it as NetworkManager does, and lets the event
    // loop run until the monitor has read the new list, so that each change is seen on its own.
    void activate(QList<QDBusObjectPath> active) {
        // Taken before the signal goes out, so the read it causes makes the counter differ from
        // this value.
        const int readsBefore = manager_.reads();
        manager_.setActiveConnections(std::move(active));
        QDBusMessage signal = QDBusMessage::createSignal(
            managerPath, QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("PropertiesChanged"));
        // Both the changed values and the invalidated names are empty, so the message carries no
        // list and the monitor has to ask for it.
        signal << managerService << QVariantMap{} << QStringList{};
        bus_.send(signal);
        // After ten seconds the wait gives up without failing by itself; the comparison of reports
        // in the test then shows what is missing.
        const QDeadlineTimer deadline(10000);
        while (manager_.reads() == readsBefore && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }

private:
    QDBusConnection bus_;
    QThread thread_;
    FakeManager manager_;
    std::vector<std::unique_ptr<QObject>> objects_;
};

// The monitor reads the system bus; the test environment points it at the session bus of the
// test run, where the fake NetworkManager answers.
class NetworkManagerBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
            GTEST_SKIP() << "needs the D-Bus session of the test run";
    }
};

TEST_F(NetworkManagerBusTest, ReadsActiveConnectionsAndReportsOnlyChanges) {
    FakeNetworkManager networkManager;
    ASSERT_TRUE(NetworkManagerMonitor::isRunning());
    NetworkManagerMonitor monitor;
    QList<QList<ConnectionType>> reports;
    QObject::connect(
        &monitor, &ConnectivityMonitor::connectionsChanged,
        [&](const QList<ConnectionType>& connections) { reports.append(connections); });

    networkManager.activate({activePath(1), activePath(3)});
    EXPECT_EQ(monitor.currentConnections(), QList<ConnectionType>{ConnectionType::Wifi});
    networkManager.activate({activePath(1), activePath(2), activePath(3)});
    networkManager.activate({activePath(1), activePath(2), activePath(3)}); // nothing changed
    networkManager.activate({});

    // Four changes give three reports: loopback at path 3 is dropped from the first two, the
    // repeated list is silent, and the empty list is reported as a change.
    const QList<QList<ConnectionType>> expected{
        {ConnectionType::Wifi}, {ConnectionType::Wifi, ConnectionType::Vpn}, {}};
    EXPECT_EQ(reports, expected);
}

} // namespace

#include "network_manager_monitor_test.moc"

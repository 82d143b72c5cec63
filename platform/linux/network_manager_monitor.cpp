/*
 * Reads NetworkManager's active connections over the system bus and maps their type names to
 * ConnectionType values. A query first fetches the list of object paths, then makes one blocking
 * property call per path; nothing is cached here. A proxy on the manager object triggers
 * reportIfChanged whenever its properties change, and the contents of that signal are not used.
 */
#include "platform/linux/network_manager_monitor.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

#include <map>

namespace {

const QString service = QStringLiteral("org.freedesktop.NetworkManager");
const QString managerPath = QStringLiteral("/org/freedesktop/NetworkManager");

// One property of a NetworkManager object; invalid when the call fails.
QVariant readProperty(const QString& path, const QString& interfaceName, const QString& name) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        service, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << interfaceName << name;
    const QDBusMessage reply = QDBusConnection::systemBus().call(call);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    // Properties.Get returns its value inside a variant, so one layer is removed here.
    return reply.arguments().first().value<QDBusVariant>().variant();
}

} // namespace

std::optional<ConnectionType> connectionTypeOfNetworkManagerType(const QString& type) {
    static const std::map<QString, std::optional<ConnectionType>> types = {
        {QStringLiteral("loopback"), std::nullopt},
        {QStringLiteral("802-11-wireless"), ConnectionType::Wifi},
        {QStringLiteral("802-3-ethernet"), ConnectionType::Ethernet},
        {QStringLiteral("gsm"), ConnectionType::Mobile},
        {QStringLiteral("cdma"), ConnectionType::Mobile},
        {QStringLiteral("vpn"), ConnectionType::Vpn},
        {QStringLiteral("wireguard"), ConnectionType::Vpn},
        {QStringLiteral("tun"), ConnectionType::Vpn},
        {QStringLiteral("bluetooth"), ConnectionType::Bluetooth},
    };
    // A name outside the table gives Other, while loopback is listed with no type so that callers
    // drop it: "gsm" gives Mobile, "bridge" gives Other.
    const auto it = types.find(type);
    return it == types.end() ? std::optional<ConnectionType>(ConnectionType::Other) : it->second;
}

// The base class subscribes to a D-Bus signal when a Qt signal of the same name is connected, so
// PropertiesChanged must keep its exact name and parameters.
DBusPropertiesProxy::DBusPropertiesProxy(const QString& serviceName, const QString& path,
                                         const QDBusConnection& connection, QObject* parent)
    : QDBusAbstractInterface(serviceName, path, "org.freedesktop.DBus.Properties", connection,
                             parent) {}

bool NetworkManagerMonitor::isRunning() {
    const QDBusConnection bus = QDBusConnection::systemBus();
    // The order matters: interface() can be null without a bus connection, and it is checked
    // before it is used.
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(service);
}

NetworkManagerMonitor::NetworkManagerMonitor(QObject* parent)
    : ChangeReportingMonitor(parent) {
    rememberCurrent();
    // The manager's properties change whenever a connection comes, goes or finishes activating.
    auto* manager =
        new DBusPropertiesProxy(service, managerPath, QDBusConnection::systemBus(), this);
    connect(manager, &DBusPropertiesProxy::PropertiesChanged, this,
            &NetworkManagerMonitor::reportIfChanged);
}

QList<ConnectionType> NetworkManagerMonitor::currentConnections() const {
    QList<ConnectionType> connections;
    // A failed read gives an invalid variant, which casts to an empty list, so an unreachable
    // manager means no connections.
    const auto paths = qdbus_cast<QList<QDBusObjectPath>>(
        readProperty(managerPath, service, QStringLiteral("ActiveConnections")));
    for (const QDBusObjectPath& path : paths) {
        const QVariant type = readProperty(
            path.path(), service + QStringLiteral(".Connection.Active"), QStringLiteral("Type"));
        // A connection that went away since the list was read is simply left out.
        if (!type.isValid())
            continue;
        // One entry per connection, in the manager's order: a VPN over Wi-Fi can give both Vpn and
        // Wifi, and two VPNs give Vpn twice.
        if (const auto connectionType = connectionTypeOfNetworkManagerType(type.toString()))
            connections.append(*connectionType);
    }
    return connections;
}

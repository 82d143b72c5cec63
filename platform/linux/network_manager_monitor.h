#pragma once

#include "platform/linux/change_reporting_monitor.h"

#include <QDBusAbstractInterface>
#include <QVariantMap>

#include <optional>

// The connection type of a NetworkManager connection type name ("802-11-wireless", "vpn", ...).
// Nothing for loopback.
std::optional<ConnectionType> connectionTypeOfNetworkManagerType(const QString& type);

// The standard properties interface of one D-Bus object, so that its change signal can be
// connected like any Qt signal.
class DBusPropertiesProxy : public QDBusAbstractInterface {
    Q_OBJECT
public:
    DBusPropertiesProxy(const QString& service, const QString& path,
                        const QDBusConnection& connection, QObject* parent);

Q_SIGNALS:
    void PropertiesChanged(const QString& interfaceName, const QVariantMap& changed,
                           const QStringList& invalidated);
};

// NetworkManager's active connections, read over the system bus; its change signal triggers a
// fresh read.
class NetworkManagerMonitor : public ChangeReportingMonitor {
    Q_OBJECT
public:
    // True when NetworkManager is running on the system bus.
    static bool isRunning();

    explicit NetworkManagerMonitor(QObject* parent = nullptr);

    QList<ConnectionType> currentConnections() const override;
};

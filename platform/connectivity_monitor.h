#pragma once

#include <QList>
#include <QObject>

enum class ConnectionType { Wifi, Ethernet, Mobile, Vpn, Bluetooth, Other };

// The machine's current network connections (loopback never counts). An empty list means
// offline. `connectionsChanged` reports every change.
class ConnectivityMonitor : public QObject {
    Q_OBJECT
public:
    static constexpr const char* serviceName = "connectivity_monitor";
    using QObject::QObject;

    virtual QList<ConnectionType> currentConnections() const = 0;

Q_SIGNALS:
    void connectionsChanged(const QList<ConnectionType>& connections);
};

#pragma once

#include "platform/connectivity_monitor.h"

#include <atomic>
#include <functional>
#include <memory>

// The connectivity monitor, made only when start() is called (by the host, once the window is
// open): finding out which monitor serves, and its first reading of the connections, are
// round trips on the system bus that no first screen needs. Its reports are passed on.
// Asking for the connections before start() is an error: screens ask once their window is open.
class DeferredConnectivityMonitor : public ConnectivityMonitor {
    Q_OBJECT
public:
    using Factory = std::function<std::unique_ptr<ConnectivityMonitor>()>;

    explicit DeferredConnectivityMonitor(Factory make, QObject* parent = nullptr);
    ~DeferredConnectivityMonitor() override;

    // Makes the monitor, on the calling (user-interface) thread; later calls do nothing.
    void start();

    QList<ConnectionType> currentConnections() const override;

private:
    Factory make_;
    std::unique_ptr<ConnectivityMonitor> owned_;
    // Read by the workers that ask for the connections.
    std::atomic<ConnectivityMonitor*> monitor_{nullptr};
};

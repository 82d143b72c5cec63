/*
 * Stands in for a connectivity monitor that is made later. start() runs the factory once and
 * relays the new monitor's change signal, while currentConnections() forwards to it through an
 * atomic pointer.
 */
#include "platform/linux/deferred_connectivity_monitor.h"

#include <stdexcept>

DeferredConnectivityMonitor::DeferredConnectivityMonitor(Factory make, QObject* parent)
    : ConnectivityMonitor(parent)
    , make_(std::move(make)) {}

DeferredConnectivityMonitor::~DeferredConnectivityMonitor() = default;

void DeferredConnectivityMonitor::start() {
    if (owned_)
        return;
    owned_ = make_();
    connect(owned_.get(), &ConnectivityMonitor::connectionsChanged, this,
            &ConnectivityMonitor::connectionsChanged);
    // Published last, so a worker that sees the pointer finds a fully made monitor; owned_ keeps
    // it alive.
    monitor_.store(owned_.get());
}

QList<ConnectionType> DeferredConnectivityMonitor::currentConnections() const {
    const ConnectivityMonitor* monitor = monitor_.load();
    if (!monitor)
        throw std::logic_error("the connectivity monitor is not started yet");
    return monitor->currentConnections();
}

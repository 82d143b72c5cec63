#pragma once

#include "platform/connectivity_monitor.h"

#include <atomic>
#include <stdexcept>

// Answers with the connections a test set, or fails; counts the questions. report() sends a
// change report as the platform would.
class FakeConnectivityMonitor : public ConnectivityMonitor {
public:
    QList<ConnectionType> connections;
    bool failing = false;
    mutable std::atomic<int> questions = 0;

    QList<ConnectionType> currentConnections() const override {
        ++questions;
        if (failing)
            throw std::runtime_error("connectivity service unavailable");
        return connections;
    }
    void report(const QList<ConnectionType>& now) {
        connections = now;
        Q_EMIT connectionsChanged(now);
    }
};

#pragma once

#include "platform/connectivity_monitor.h"

// Base of the monitors whose sources only say "something changed": the connections are read
// afresh and reported only when the list differs from the last one reported.
class ChangeReportingMonitor : public ConnectivityMonitor {
protected:
    using ConnectivityMonitor::ConnectivityMonitor;

    void rememberCurrent() { reported_ = currentConnections(); }

    void reportIfChanged() {
        QList<ConnectionType> connections = currentConnections();
        if (connections == reported_)
            return;
        reported_ = connections;
        Q_EMIT connectionsChanged(reported_);
    }

private:
    QList<ConnectionType> reported_;
};

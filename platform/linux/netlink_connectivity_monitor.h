#pragma once

#include "platform/linux/change_reporting_monitor.h"

class QSocketNotifier;

// Connections seen by the kernel, for systems without NetworkManager: every interface that is
// up, running and has an address, classified from sysfs. An rtnetlink socket reports changes
// of links, addresses and routes.
class NetlinkConnectivityMonitor : public ChangeReportingMonitor {
    Q_OBJECT
public:
    explicit NetlinkConnectivityMonitor(QString sysfsNetRoot = QStringLiteral("/sys/class/net"),
                                        QObject* parent = nullptr);
    ~NetlinkConnectivityMonitor() override;

    QList<ConnectionType> currentConnections() const override;

private:
    void onKernelReport();

    QString sysfsNetRoot_;
    int socket_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

#include "platform/linux/netlink_connectivity_monitor.h"

#include "platform/linux/interface_classifier.h"

#include <QSocketNotifier>

#include <set>

#include <ifaddrs.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Every IPv6 interface gets a link-local address by itself; only other addresses connect.
bool isRoutableAddress(const sockaddr* address) {
    if (!address)
        return false;
    if (address->sa_family == AF_INET)
        return true;
    if (address->sa_family != AF_INET6)
        return false;
    const auto* ipv6 = reinterpret_cast<const sockaddr_in6*>(address);
    return !IN6_IS_ADDR_LINKLOCAL(&ipv6->sin6_addr);
}

// Names of the interfaces that are up, running and have an address, sorted so that an unchanged
// network gives an unchanged list.
std::set<QString> connectedInterfaces() {
    std::set<QString> names;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return names;
    const unsigned required = IFF_UP | IFF_RUNNING;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next)
        if ((entry->ifa_flags & required) == required && !(entry->ifa_flags & IFF_LOOPBACK) &&
            isRoutableAddress(entry->ifa_addr))
            names.insert(QString::fromLocal8Bit(entry->ifa_name));
    freeifaddrs(list);
    return names;
}

int openRouteSocket() {
    const int fd = socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE);
    if (fd < 0)
        return -1;
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR | RTMGRP_IPV4_ROUTE;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

} // namespace

NetlinkConnectivityMonitor::NetlinkConnectivityMonitor(QString sysfsNetRoot, QObject* parent)
    : ChangeReportingMonitor(parent)
    , sysfsNetRoot_(std::move(sysfsNetRoot))
    , socket_(openRouteSocket()) {
    rememberCurrent();
    // Without the socket the monitor still answers; it only cannot report changes.
    if (socket_ < 0)
        return;
    notifier_ = new QSocketNotifier(socket_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this,
            &NetlinkConnectivityMonitor::onKernelReport);
}

NetlinkConnectivityMonitor::~NetlinkConnectivityMonitor() {
    delete notifier_;
    if (socket_ >= 0)
        close(socket_);
}

QList<ConnectionType> NetlinkConnectivityMonitor::currentConnections() const {
    QList<ConnectionType> connections;
    for (const QString& name : connectedInterfaces())
        if (const auto type = classifyInterface(sysfsNetRoot_, name))
            connections.append(*type);
    return connections;
}

void NetlinkConnectivityMonitor::onKernelReport() {
    // The messages only say that something changed; the state is read afresh.
    char buffer[8192];
    while (recv(socket_, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
    }
    reportIfChanged();
}

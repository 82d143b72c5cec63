/*
 * Checks a connectivity monitor that builds the real one through a factory when started, then
 * relays its answers and change reports.
 */
#include "platform/linux/deferred_connectivity_monitor.h"
#include "tests/fakes/fake_connectivity_monitor.h"

#include <gtest/gtest.h>

namespace {

// Nothing is made before start(), which makes the monitor once; its answers and reports pass
// through.
TEST(DeferredConnectivityMonitorTest, MakesTheMonitorOnStartOnceAndPassesItOn) {
    int made = 0;
    // Borrowed: the deferred monitor owns the object, so this pointer is good just as long as that
    // monitor lives.
    FakeConnectivityMonitor* fake = nullptr;
    DeferredConnectivityMonitor monitor([&]() -> std::unique_ptr<ConnectivityMonitor> {
        ++made;
        auto real = std::make_unique<FakeConnectivityMonitor>();
        real->connections = {ConnectionType::Wifi};
        fake = real.get();
        return real;
    });
    QList<QList<ConnectionType>> reports;
    // Connected before the real monitor exists, so listeners need not wait for start().
    QObject::connect(&monitor, &ConnectivityMonitor::connectionsChanged,
                     [&](const QList<ConnectionType>& now) { reports.append(now); });
    EXPECT_EQ(made, 0);
    // Asking too early is a caller's mistake and throws, rather than looking like having no
    // connection.
    EXPECT_THROW(monitor.currentConnections(), std::logic_error);

    monitor.start();
    monitor.start();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(monitor.currentConnections(), QList<ConnectionType>{ConnectionType::Wifi});
    fake->report({});
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports.at(0).isEmpty());
}

} // namespace

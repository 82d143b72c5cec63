/*
 * Builds small imitations of sysfs network folders in a temporary directory and checks which
 * connection type the classifier reads from them. A table gives the entries of each interface,
 * makeInterface writes them to disk, and the result is compared with the expected type.
 */
#include "platform/linux/interface_classifier.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Type = std::optional<ConnectionType>;

struct InterfaceCase {
    const char* name;
    // "folder/" makes a folder, "file=content" a file, inside the interface's folder.
    QStringList entries;
    // No value means the interface is not to be reported as a connection, which differs from
    // Other.
    Type expected;
};

void makeInterface(const QString& root, const InterfaceCase& c) {
    const QDir folder(root + u'/' + QLatin1String(c.name));
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    for (const QString& entry : c.entries) {
        if (entry.endsWith(u'/')) {
            ASSERT_TRUE(folder.mkpath(entry));
            continue;
        }
        // Splits at the first equals sign, so "uevent=DEVTYPE=wwan" makes a file uevent holding
        // "DEVTYPE=wwan".
        QFile file(folder.filePath(entry.section(u'=', 0, 0)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(entry.section(u'=', 1).toUtf8());
    }
}

TEST(InterfaceClassifierTest, SysfsAttributesGiveTheConnectionType) {
    // Several cases differ in one detail: enp3s0 and veth12ab both have type 1, but without a
    // device folder the second is Other. Wi-Fi is recognised by a wireless folder, a phy80211
    // folder or DEVTYPE=wlan.
    const InterfaceCase cases[] = {
        {"lo", {"type=772\n"}, std::nullopt},
        {"wlan0", {"type=1\n", "device/", "wireless/"}, ConnectionType::Wifi},
        {"wlp2s0", {"type=1\n", "device/", "phy80211/"}, ConnectionType::Wifi},
        {"mlan0",
         {"type=1\n", "device/", "uevent=INTERFACE=mlan0\nDEVTYPE=wlan\n"},
         ConnectionType::Wifi},
        {"bnep0",
         {"type=1\n", "device/", "uevent=DEVTYPE=bluetooth\nIFINDEX=7\n"},
         ConnectionType::Bluetooth},
        {"wwan0", {"type=65534\n", "device/", "uevent=DEVTYPE=wwan\n"}, ConnectionType::Mobile},
        {"wg0", {"type=65534\n", "uevent=DEVTYPE=wireguard\n"}, ConnectionType::Vpn},
        {"tun0", {"type=65534\n", "tun_flags=0x1001\n"}, ConnectionType::Vpn},
        {"ppp0", {"type=512\n"}, ConnectionType::Mobile},
        {"enp3s0",
         {"type=1\n", "device/", "uevent=INTERFACE=enp3s0\nIFINDEX=2\n"},
         ConnectionType::Ethernet},
        {"br0", {"type=1\n", "bridge/", "uevent=DEVTYPE=bridge\n"}, ConnectionType::Other},
        {"veth12ab", {"type=1\n", "uevent=INTERFACE=veth12ab\n"}, ConnectionType::Other},
    };
    // The folders pile up in one root, so the names in the table must stay distinct.
    QTemporaryDir root;
    for (const InterfaceCase& c : cases) {
        makeInterface(root.path(), c);
        EXPECT_EQ(classifyInterface(root.path(), QLatin1String(c.name)), c.expected) << c.name;
    }
}

} // namespace

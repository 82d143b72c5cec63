/*
 * Works out the kind of a network interface from the entries in its sysfs folder. The checks go
 * from specific to general and the first match wins, so their order decides the result. A file
 * that is missing or cannot be read counts as empty and merely fails its check.
 */
#include "platform/linux/interface_classifier.h"

#include <QFile>
#include <QFileInfo>

#include <map>

namespace {

// Link-layer types from <linux/if_arp.h>.
constexpr int arphrdPpp = 512;
constexpr int arphrdLoopback = 772;

QString readSmallFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.read(4096)) : QString();
}

QString ueventDevType(const QString& folder) {
    const QString prefix = QStringLiteral("DEVTYPE=");
    for (const QString& line : readSmallFile(folder + QStringLiteral("/uevent")).split(u'\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed();
    return {};
}

// A type not listed here, such as "bridge", gives nothing, so the caller goes on to its later
// checks.
std::optional<ConnectionType> typeOfDevType(const QString& devType) {
    static const std::map<QString, ConnectionType> types = {
        {QStringLiteral("wlan"), ConnectionType::Wifi},
        {QStringLiteral("bluetooth"), ConnectionType::Bluetooth},
        {QStringLiteral("wwan"), ConnectionType::Mobile},
        {QStringLiteral("wireguard"), ConnectionType::Vpn},
    };
    const auto it = types.find(devType);
    return it == types.end() ? std::nullopt : std::optional<ConnectionType>(it->second);
}

} // namespace

std::optional<ConnectionType> classifyInterface(const QString& sysfsNetRoot, const QString& name) {
    const QString folder = sysfsNetRoot + u'/' + name;
    const auto has = [&folder](const char* entry) {
        return QFileInfo::exists(folder + u'/' + QLatin1String(entry));
    };
    // Empty text converts to 0, which matches neither link type above.
    const int linkType = readSmallFile(folder + QStringLiteral("/type")).trimmed().toInt();
    if (linkType == arphrdLoopback)
        return std::nullopt;
    // Must precede the "device" check: a Wi-Fi card has a hardware device too and would otherwise
    // count as Ethernet.
    if (has("wireless") || has("phy80211"))
        return ConnectionType::Wifi;
    // The same holds for a mobile modem: with DEVTYPE=wwan it is recognised here, before its
    // device entry is looked at.
    if (const auto type = typeOfDevType(ueventDevType(folder)))
        return type;
    // The kernel gives this entry to TUN and TAP interfaces.
    if (has("tun_flags"))
        return ConnectionType::Vpn;
    if (linkType == arphrdPpp)
        return ConnectionType::Mobile;
    // Bridges, veth pairs, bonds and other virtual links have no hardware device behind them.
    if (has("device"))
        return ConnectionType::Ethernet;
    return ConnectionType::Other;
}

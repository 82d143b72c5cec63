/*
 * Derives the short strings and location lists of a packet's detail view. The functions are
 * independent, keep no state and only read what they are given.
 */
#include "browse/packet_info.h"

namespace {
constexpr qsizetype shortIdLength = 8;
constexpr qsizetype datePartLength = 10;
} // namespace

QString detailTitle(const SeedPacket& packet) {
    return packet.label.isEmpty() ? QStringLiteral("Seed") : packet.label;
}

QString kdfSummary(const SeedPacket& packet) {
    // The division drops the remainder: 600500 iterations show as 600k, and fewer than 1000 show
    // as 0k.
    return packet.kdf + QStringLiteral(" • ") + QString::number(packet.kdfIterations / 1000) +
           QStringLiteral("k iter");
}

QString createdDatePart(const SeedPacket& packet) {
    return packet.createdUtc.left(datePartLength);
}

QString shortId(const SeedPacket& packet) {
    // An Id of exactly 8 characters also gets the dots; only a shorter one goes without.
    if (packet.id.size() < shortIdLength)
        return packet.id;
    return packet.id.left(shortIdLength) + QStringLiteral("...");
}

QStringList packetLocations(const SeedPacket& packet) {
    // The full list wins over the single path, and the optional path is read only after checking
    // that it is set.
    if (!packet.foundInPaths.isEmpty())
        return packet.foundInPaths;
    if (packet.sourcePath)
        return {*packet.sourcePath};
    return {};
}

QString locationOfPacketFile(const QString& file) {
    // Drops the last two path parts, file and folder: "/media/usb/.quillmark/seed_1.json" gives
    // "/media/usb". A path with fewer than three parts gives an empty string.
    return file.section(QLatin1Char('/'), 0, -3);
}

QString locationsLabelKey(qsizetype count) {
    return count > 1 ? QStringLiteral("detail_locations") : QStringLiteral("detail_location");
}

/*
 * Derives the state of a packet's copies from the path lists the packet already carries, without
 * touching the disk.
 */
#include "storage/copy_health.h"

#include <algorithm>

namespace {
CopyState stateIn(const SeedPacket& packet, const QString& path) {
    // Presence is tested first, so a path listed only in differingInPaths still counts as missing.
    if (!packet.foundInPaths.contains(path))
        return CopyState::missing;
    return packet.differingInPaths.contains(path) ? CopyState::different : CopyState::identical;
}
} // namespace

int CopyHealth::countIn(CopyState state) const {
    return static_cast<int>(
        std::count_if(locations.begin(), locations.end(),
                      [state](const LocationCopy& copy) { return copy.state == state; }));
}

int CopyHealth::identicalCount() const {
    return countIn(CopyState::identical);
}

CopyHealth copyHealth(const SeedPacket& packet, const QStringList& selectedPaths) {
    CopyHealth health;
    QStringList seen;
    for (const QString& path : selectedPaths) {
        // Selecting A, B, A gives two entries; a repeat would inflate the counts.
        if (seen.contains(path))
            continue;
        seen.append(path);
        health.locations.append({path, stateIn(packet, path)});
    }
    return health;
}

QStringList ownVersionFiles(const SeedPacket& packet) {
    QStringList otherFiles;
    for (const SeedVersion& version : packet.otherVersions)
        otherFiles += version.files;
    QStringList own;
    // Keeps the order of seedFiles. With files a, b, c and b listed under another version, the
    // result is a, c.
    for (const QString& file : packet.seedFiles)
        if (!otherFiles.contains(file))
            own.append(file);
    return own;
}

int countUnhealthy(const QList<SeedPacket>& packets, const QStringList& selectedPaths) {
    return static_cast<int>(
        std::count_if(packets.begin(), packets.end(), [&](const SeedPacket& packet) {
            // With no location selected, zero identical copies equal zero locations, so the packet
            // counts as healthy.
            return !copyHealth(packet, selectedPaths).healthy();
        }));
}

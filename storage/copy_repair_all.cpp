/*
 * Picks out the packets that lack an identical copy, hands them to the store as one batch and
 * tallies the repairs it returns.
 */
#include "storage/copy_repair_all.h"

#include "storage/copy_health.h"

#include <algorithm>

namespace {
bool needsCopies(const SeedPacket& packet, const QStringList& paths) {
    return !copyHealth(packet, paths).healthy();
}

void count(const PacketStore::CopyRepair& repair, RepairAllResult& result) {
    // Returning here keeps the three counters exclusive: a repair adds to versionsLeft, failed or
    // repaired, and its location errors are not collected in the first case.
    if (!repair.otherVersionFiles.isEmpty()) {
        ++result.versionsLeft;
        return;
    }
    bool failed = false;
    for (const PacketStore::LocationRepair& location : repair.locations) {
        if (!location.error)
            continue;
        failed = true;
        if (!result.missed.contains(location.path))
            result.missed.append(location.path);
    }
    // One failing location makes the whole seed failed, even if others took their copy.
    ++(failed ? result.failed : result.repaired);
}
} // namespace

RepairAllResult repairAllCopies(const PacketStore& store, const QList<SeedPacket>& packets,
                                const QStringList& paths,
                                const std::function<void(int, int)>& progress) {
    QList<PacketStore::RepairRequest> requests;
    for (const SeedPacket& packet : packets)
        if (needsCopies(packet, paths))
            requests.append({packet, false});
    // The total covers only seeds needing copies: with 3 of 10 lacking one, progress counts
    // towards 3.
    const int total = static_cast<int>(requests.size());
    const auto tell = [&](qsizetype done) {
        // Calling an empty std::function would throw, and the default argument is empty.
        if (progress)
            progress(static_cast<int>(done), total);
    };
    RepairAllResult result;
    for (const PacketStore::CopyRepair& repair : store.repairMany(requests, paths, tell))
        count(repair, result);
    return result;
}

int countRepairable(const QList<SeedPacket>& packets, const QStringList& paths) {
    return static_cast<int>(
        std::count_if(packets.begin(), packets.end(), [&](const SeedPacket& packet) {
            return needsCopies(packet, paths) && packet.otherVersions.isEmpty();
        }));
}

#include "storage/packet_store.h"

#include "settings/preferences.h"
#include "storage/packet_files.h"
#include "storage/packet_object.h"
#include "storage/packet_scan.h"
#include "storage/storage_location.h"

#include <algorithm>

namespace {
QString describe(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

// Runs `saveIn` on each path's packet folder, one location after another; a failing location
// never stops the others. `saveIn` returns the files it wrote, none when the location needed
// nothing. Throws SaveFailedError when every location that needed a write failed, and
// PartialSaveError when some did.
template <typename SaveIn>
QStringList saveInEachLocation(const QStringList& paths, const SaveIn& saveIn) {
    QStringList written;
    int saved = 0;
    QStringList missed;
    QString lastError;
    for (const QString& path : paths) {
        try {
            const QStringList files = saveIn(packetFolderOf(path) + QLatin1Char('/'));
            if (!files.isEmpty())
                ++saved;
            written += files;
        } catch (const std::exception& error) {
            lastError = describe(error);
            missed.append(path);
        }
    }
    const int failed = static_cast<int>(missed.size());
    if (saved == 0 && failed > 0)
        throw SaveFailedError(lastError);
    if (failed > 0)
        throw PartialSaveError(saved, failed, lastError, missed);
    return written;
}
} // namespace

QStringList PacketStore::saveToLocations(const SeedPacket& packet, const QStringList& paths) const {
    // A packet that can have no file name fails as a whole, before any location is tried.
    try {
        packetFileName(packet);
    } catch (const std::exception& error) {
        throw SaveFailedError(describe(error));
    }
    const QByteArray content = packetJsonUtf8(packet);
    return saveInEachLocation(paths, [&](const QString& folder) {
        const QString file = folder + fileNameIn(*files_, folder, packet);
        files_->writeAtomically(file, content);
        return QStringList{file};
    });
}

QStringList PacketStore::saveToSelectedLocations(const SeedPacket& packet) const {
    return saveToLocations(packet, selectedLocationPaths(*prefs_));
}

PacketStore::BatchSave
PacketStore::saveAllToSelectedLocations(const QList<SeedPacket>& packets) const {
    return saveAllToLocations(packets, selectedLocationPaths(*prefs_));
}

QList<SeedPacket> PacketStore::loadAllPackets() const {
    migrateLegacyPackets();
    return loadPacketsFrom(packetSearchPaths(*prefs_));
}

QList<SeedPacket> PacketStore::loadPacketsFrom(const QStringList& paths) const {
    QList<SeedPacket> packets = scanPacketFolders(*files_, paths);
    std::stable_sort(packets.begin(), packets.end(), [](const SeedPacket& a, const SeedPacket& b) {
        return a.createdUtc > b.createdUtc;
    });
    return packets;
}

int PacketStore::countStoredPackets() const {
    return static_cast<int>(loadAllPackets().size());
}

bool PacketStore::deletePacketEverywhere(const QString& id) const {
    return deletePacketFrom(packetSearchPaths(*prefs_), id);
}

bool PacketStore::deletePacketFrom(const QStringList& paths, const QString& id) const {
    int deleted = 0;
    int failed = 0;
    for (const QString& path : paths) {
        const QString folder = packetFolderOf(path) + QLatin1Char('/');
        for (const QString& name : files_->fileNames(folder)) {
            if (!name.endsWith(QLatin1String(".json")))
                continue;
            const std::optional<SeedPacket> packet = readPacketFile(*files_, folder + name);
            if (!packet || packet->id != id)
                continue;
            try {
                files_->remove(folder + name);
                ++deleted;
            } catch (const std::exception&) {
                ++failed;
            }
        }
    }
    return deleted > 0 && failed == 0;
}

void PacketStore::migrateLegacyPackets() const {
    if (readPref(*prefs_, prefs::storageMigratedV2))
        return;
    const QStringList entries = readPref(*prefs_, prefs::legacySeedPackets);
    if (!entries.isEmpty()) {
        const QStringList paths = selectedLocationPaths(*prefs_);
        QStringList unsaved;
        for (const QString& entry : entries) {
            SeedPacket packet;
            try {
                packet = packetFromJsonBytes(entry.toUtf8());
            } catch (const std::exception&) {
                continue; // a broken entry can never be moved: dropped
            }
            try {
                saveToLocations(packet, paths);
            } catch (const PartialSaveError&) {
            } catch (const SaveFailedError&) {
                unsaved.append(entry);
            }
        }
        if (!unsaved.isEmpty()) {
            // Kept for the next pass rather than lost; the flag stays unset until then.
            if (unsaved != entries)
                writePref(*prefs_, prefs::legacySeedPackets, unsaved);
            return;
        }
        prefs_->remove(prefs::legacySeedPackets.name);
    }
    writePref(*prefs_, prefs::storageMigratedV2, true);
}

namespace {
// The packet files of `folder` that hold the packet `id` with other bytes than `content`, or
// nothing when one of them holds exactly `content`.
struct FolderCopies {
    bool holdsIdentical = false;
    QStringList differingFiles;
};

FolderCopies copiesIn(const FileLayer& files, const QString& folder, const QString& id,
                      const QByteArray& content) {
    FolderCopies copies;
    for (const QString& name : files.fileNames(folder)) {
        if (!isPacketFileName(name))
            continue;
        QByteArray bytes;
        const std::optional<SeedPacket> stored = readPacketFile(files, folder + name, bytes);
        if (!stored || stored->id != id)
            continue;
        if (bytes == content)
            return {true, {}};
        copies.differingFiles.append(folder + name);
    }
    return copies;
}
} // namespace

QStringList PacketStore::copyToMissingLocations(const SeedPacket& packet,
                                                const QStringList& paths) const {
    const QByteArray content = packetJsonUtf8(packet);
    return saveInEachLocation(paths, [&](const QString& folder) {
        const FolderCopies copies = copiesIn(*files_, folder, packet.id, content);
        if (copies.holdsIdentical)
            return QStringList{};
        const QStringList targets = copies.differingFiles.isEmpty()
                                        ? QStringList{folder + fileNameIn(*files_, folder, packet)}
                                        : copies.differingFiles;
        for (const QString& target : targets)
            files_->writeAtomically(target, content);
        return targets;
    });
}

/*
 * Saves, loads, deletes and repairs packet files across several locations. Saving tries each
 * location and reports misses by exception once all have been tried; loading scans the folders and
 * sorts the result, after moving packets still kept in the preferences into files. A repair first
 * sorts what every folder holds under the packet's Id, then writes, recording errors by location
 * instead of throwing them. FolderContents carries what was read and written from one repair
 * request to the next, and writtenOrThrow turns a recorded repair into the exceptions of a plain
 * save.
 */
#include "storage/packet_store.h"

#include "settings/preferences.h"
#include "storage/packet_files.h"
#include "storage/packet_object.h"
#include "storage/packet_scan.h"
#include "storage/seed_identity.h"
#include "storage/storage_location.h"

#include <algorithm>
#include <map>

namespace {
QString describe(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

// The location a save loop names when it misses it.
const QString& locationPath(const QString& path) {
    return path;
}
// Lets saveInEachLocation run over recorded repairs as well as over plain paths.
const QString& locationPath(const PacketStore::LocationRepair& repair) {
    return repair.path;
}

// Runs `saveIn` on each location, one after another; a failing location never stops the
// others. `saveIn` returns the files it wrote, none when the location needed nothing. Throws
// SaveFailedError when every location that needed a write failed, and PartialSaveError when
// some did.
template <typename Location, typename SaveIn>
QStringList saveInEachLocation(const QList<Location>& locations, const SaveIn& saveIn) {
    QStringList written;
    int saved = 0;
    QStringList missed;
    QString lastError;
    for (const Location& location : locations) {
        try {
            const QStringList files = saveIn(location);
            // A location that needed nothing counts neither as saved nor as missed. If one needs
            // nothing and another fails, saved is 0 and failed is 1, which is a SaveFailedError,
            // not a partial save.
            if (!files.isEmpty())
                ++saved;
            written += files;
        } catch (const std::exception& error) {
            lastError = describe(error);
            missed.append(locationPath(location));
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
        // Called only for its exception; the name actually used is chosen folder by folder below.
        packetFileName(packet);
    } catch (const std::exception& error) {
        throw SaveFailedError(describe(error));
    }
    const QByteArray content = canonicalPacketBytes(packet);
    return saveInEachLocation(paths, [&](const QString& path) {
        const QString folder = packetFolderOf(path) + QLatin1Char('/');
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
    // Runs before the scan, so that packets it moves into a searched folder are already in this
    // list.
    migrateLegacyPackets();
    return loadPacketsFrom(packetSearchPaths(*prefs_));
}

QList<SeedPacket> PacketStore::loadPacketsFrom(const QStringList& paths) const {
    QList<SeedPacket> packets = scanPacketFolders(*files_, paths);
    // Stable, so packets with equal createdUtc keep the order in which the search met them.
    std::stable_sort(packets.begin(), packets.end(), [](const SeedPacket& a, const SeedPacket& b) {
        return a.createdUtc > b.createdUtc;
    });
    return packets;
}

// Counts seeds, not files: one seed copied to two locations is 1. It costs a full load, legacy
// migration included.
int PacketStore::countStoredPackets() const {
    return static_cast<int>(loadAllPackets().size());
}

bool PacketStore::deletePacketEverywhere(const SeedPacket& seed) const {
    return deletePacketFrom(packetSearchPaths(*prefs_), seed);
}

// Matches by seed, so copies with another label or date are removed too. True needs at least one
// removal and no failure: with two copies of which one cannot be removed, the result is false
// although the other is gone.
bool PacketStore::deletePacketFrom(const QStringList& paths, const SeedPacket& seed) const {
    int deleted = 0;
    int failed = 0;
    for (const QString& path : paths) {
        const QString folder = packetFolderOf(path) + QLatin1Char('/');
        for (const QString& name : files_->fileNames(folder)) {
            if (!name.endsWith(QLatin1String(".json")))
                continue;
            const std::optional<SeedPacket> packet = readPacketFile(*files_, folder + name);
            if (!packet || !sameSeed(*packet, seed))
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

// Moves the packets listed in the preferences into files, once. Of three entries, one broken, one
// saved and one failing everywhere, only the last is written back and the flag stays unset, so the
// next call retries that one alone.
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
                // A partial save counts as moved, since at least one location now holds the
                // packet.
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
        // The list goes before the flag is set. If the run ends between the two, the next call
        // finds no entries and just sets the flag; the other way round, the list would stay behind
        // for good.
        prefs_->remove(prefs::legacySeedPackets.name);
    }
    writePref(*prefs_, prefs::storageMigratedV2, true);
}

namespace {
// A packet file of a repaired folder, as read once.
struct StoredCopy {
    QString file;
    SeedPacket packet;
    bool canonical = false; // byte for byte packetJsonUtf8 of its packet in standard Base64
};

// The packet files of the repaired folders by Id, each folder read once however many seeds are
// repaired, and kept up to date with the repair's own writes.
class FolderContents {
public:
    explicit FolderContents(const FileLayer& files)
        : files_(files) {}

    QList<StoredCopy> withId(const QString& folder, const QString& id) {
        auto known = folders_.find(folder);
        if (known == folders_.end())
            known = folders_.emplace(folder, read(folder)).first;
        return known->second.values(id);
    }

    // The folder must have been read through withId before: for an unknown folder, operator[]
    // would create an entry with this file alone, and withId would then never read the disk. The
    // file's old entry is erased first, so that an overwritten file is not listed twice.
    void wrote(const QString& folder, const QString& file, const SeedPacket& packet) {
        QMultiHash<QString, StoredCopy>& copies = folders_[folder];
        for (auto copy = copies.begin(); copy != copies.end();)
            copy = copy->file == file ? copies.erase(copy) : std::next(copy);
        copies.insert(packet.id, {file, packet, true});
    }

private:
    QMultiHash<QString, StoredCopy> read(const QString& folder) const {
        QMultiHash<QString, StoredCopy> copies;
        for (const QString& name : files_.fileNames(folder)) {
            if (!isPacketFileName(name))
                continue;
            QByteArray bytes;
            if (std::optional<SeedPacket> stored = readPacketFile(files_, folder + name, bytes)) {
                const bool canonical = bytes == canonicalPacketBytes(*stored);
                // Copied out because the packet is moved from in the same insert call.
                const QString id = stored->id;
                copies.insert(id, {folder + name, std::move(*stored), canonical});
            }
        }
        return copies;
    }

    const FileLayer& files_;
    std::map<QString, QMultiHash<QString, StoredCopy>> folders_;
};

// What `folder` holds under the seed's Id: an identical copy, copies with the same eleven fields
// and other bytes, copies of the seed with another label or date, and files of other seeds.
struct FolderCopies {
    bool holdsIdentical = false;
    QStringList reformattedFiles;
    QStringList otherVersionFiles;
    QStringList otherSeedFiles;
};

// The tests run from coarse to fine: seed, then label and date, then bytes. An identical file, one
// with other spacing and one with another label set holdsIdentical and put one file each into
// reformattedFiles and otherVersionFiles.
FolderCopies copiesIn(FolderContents& contents, const QString& folder, const SeedPacket& seed) {
    FolderCopies copies;
    QList<StoredCopy> withId = contents.withId(folder, seed.id);
    // The hash gives no useful order; sorting by path makes the reported and overwritten files
    // come in a fixed one.
    std::sort(withId.begin(), withId.end(),
              [](const StoredCopy& a, const StoredCopy& b) { return a.file < b.file; });
    for (const StoredCopy& stored : std::as_const(withId)) {
        if (!sameSeed(stored.packet, seed))
            copies.otherSeedFiles.append(stored.file);
        else if (!sameCopy(stored.packet, seed))
            copies.otherVersionFiles.append(stored.file);
        else if (stored.canonical)
            copies.holdsIdentical = true;
        else
            copies.reformattedFiles.append(stored.file);
    }
    return copies;
}

// The files a location's repair writes: those it may overwrite, or a new one when it holds no
// copy to overwrite. `refused` gains the names before the new one, which hold something that is
// not this seed.
QStringList repairTargets(const FileLayer& files, const QString& folder, const SeedPacket& packet,
                          const QStringList& overwritable, QStringList& refused) {
    if (!overwritable.isEmpty())
        return overwritable;
    const QString name = fileNameIn(files, folder, packet);
    // Relies on fileNameIn returning one of the packetFileName names counted from copy 1, as only
    // that name ends the loop. If it returns the name of copy 3, those of copies 1 and 2 are added
    // to the refused files, unless already listed as other seeds' files.
    for (int copy = 1; packetFileName(packet, copy) != name; ++copy)
        if (!refused.contains(folder + packetFileName(packet, copy)))
            refused.append(folder + packetFileName(packet, copy));
    return {folder + name};
}

// Differing versions are reported first; in that case writeCopies has written nothing.
QStringList writtenOrThrow(const PacketStore::CopyRepair& repair) {
    if (!repair.otherVersionFiles.isEmpty())
        throw VersionsDifferError(repair.otherVersionFiles);
    // Writes no file: it replays the recorded outcomes to get the same exceptions as a save. A
    // location with an error counts as missed even if some of its files were written.
    return saveInEachLocation(repair.locations, [](const PacketStore::LocationRepair& location) {
        if (location.error)
            throw FileError(location.error->toStdString());
        return location.written;
    });
}

// All folders are examined before the first write, so a differing version anywhere stops the whole
// repair unless keep is set. Say A holds an identical copy, B none and C one with another label.
// Without keep nothing is written and C's file is reported; with keep, A is skipped, B gets a new
// file and C's is overwritten.
PacketStore::CopyRepair writeCopies(FileLayer& files, const PacketStore::RepairRequest& request,
                                    const QStringList& paths, FolderContents& contents) {
    const SeedPacket own = withStandardBase64(request.packet);
    const QByteArray content = packetJsonUtf8(own);
    QList<FolderCopies> found;
    PacketStore::CopyRepair result;
    for (const QString& path : paths) {
        found.append(copiesIn(contents, packetFolderOf(path) + QLatin1Char('/'), own));
        result.otherVersionFiles += found.last().otherVersionFiles;
    }
    if (!request.keep && !result.otherVersionFiles.isEmpty())
        return result;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const FolderCopies& copies = found[i];
        QStringList overwritable = copies.reformattedFiles;
        if (request.keep)
            overwritable += copies.otherVersionFiles;
        // An identical copy alone is not enough to skip the location: reformatted files beside it
        // are still rewritten.
        if (copies.holdsIdentical && overwritable.isEmpty())
            continue;
        // Added before the attempt, so that a location whose write fails is still in the result,
        // with its error.
        PacketStore::LocationRepair& repair = result.locations.emplace_back();
        repair.path = paths[i];
        repair.refused = copies.otherSeedFiles;
        try {
            const QString folder = packetFolderOf(paths[i]) + QLatin1Char('/');
            for (const QString& target :
                 repairTargets(files, folder, own, overwritable, repair.refused)) {
                files.writeAtomically(target, content);
                // Recorded only after the write succeeded, so a later request for this Id sees
                // what is really on disk.
                contents.wrote(folder, target, own);
                repair.written.append(target);
            }
        } catch (const std::exception& error) {
            repair.error = describe(error);
        }
    }
    // These were to be overwritten, not refused; left in place, they would make writtenOrThrow
    // report differing versions. Failed writes still show in the locations' errors.
    if (request.keep)
        result.otherVersionFiles.clear();
    return result;
}
} // namespace

// Requests run in order and share one FolderContents, so each sees the files written for those
// before it. progress may be empty; otherwise it gets the number of requests done, from 1 up.
QList<PacketStore::CopyRepair>
PacketStore::repairMany(const QList<RepairRequest>& requests, const QStringList& paths,
                        const std::function<void(qsizetype)>& progress) const {
    FolderContents contents(*files_);
    QList<CopyRepair> repairs;
    for (const RepairRequest& request : requests) {
        repairs.append(writeCopies(*files_, request, paths, contents));
        if (progress)
            progress(repairs.size());
    }
    return repairs;
}

PacketStore::CopyRepair PacketStore::repairCopies(const SeedPacket& packet,
                                                  const QStringList& paths) const {
    return repairMany({{packet, false}}, paths).first();
}

PacketStore::CopyRepair PacketStore::keepVersion(const SeedPacket& packet,
                                                 const QStringList& paths) const {
    return repairMany({{packet, true}}, paths).first();
}

// Also rewrites reformatted copies, not just missing ones. Throws VersionsDifferError if any path
// holds the seed with another label or date.
QStringList PacketStore::copyToMissingLocations(const SeedPacket& packet,
                                                const QStringList& paths) const {
    return writtenOrThrow(repairCopies(packet, paths));
}

// Other versions are overwritten here, so VersionsDifferError does not arise; failed locations are
// reported as in a save.
QStringList PacketStore::keepVersionEverywhere(const SeedPacket& packet,
                                               const QStringList& paths) const {
    return writtenOrThrow(keepVersion(packet, paths));
}

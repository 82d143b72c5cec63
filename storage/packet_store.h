#pragma once

#include "storage/file_layer.h"
#include "storage/save_errors.h"
#include "vault/seed_packet.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

class PreferenceStore;

// The packet files in the locations' packet folders, the only home of packets. Nothing is
// cached: every listing rescans the folders. The operations that take their paths as an
// argument touch no preference, so a screen can resolve the paths first and run them on a
// worker thread.
class PacketStore {
public:
    explicit PacketStore(PreferenceStore& prefs, FileLayer& files = diskFiles())
        : prefs_(&prefs)
        , files_(&files) {}

    // Writes the packet into every path's packet folder, one location after another; a failing
    // location never stops the others. A file that holds another seed (even under the same Id),
    // or no packet, is never replaced: the packet then takes a copy name ("…-2.json"). Returns
    // the files written.
    // Throws PartialSaveError when some locations failed, SaveFailedError when all did (or the
    // packet has no valid file name).
    QStringList saveToLocations(const SeedPacket& packet, const QStringList& paths) const;
    QStringList saveToSelectedLocations(const SeedPacket& packet) const;

    // What saveAllToLocations did.
    struct BatchSave {
        int saved = 0;        // the first packets, each in at least one location
        bool partial = false; // some of them missed some location
        QStringList missed;   // the locations some saved packet missed, each once
        // Why the packet after them was saved nowhere (SaveFailedError's text); the packets
        // after it were not tried.
        std::optional<QString> error;
    };
    // saveToLocations for each packet in turn, stopping at the first one saved nowhere, with
    // one flush of the disk for the whole batch instead of two per file.
    BatchSave saveAllToLocations(const QList<SeedPacket>& packets, const QStringList& paths) const;
    BatchSave saveAllToSelectedLocations(const QList<SeedPacket>& packets) const;

    // Every stored seed once, newest first, with sourcePath, foundInPaths, seedFiles and
    // conflictFiles: two seeds under one Id are two entries. Moves legacy packets first. Damaged
    // files and unreadable folders are skipped; throws only when the search paths cannot be
    // determined or the preference store fails.
    QList<SeedPacket> loadAllPackets() const;
    QList<SeedPacket> loadPacketsFrom(const QStringList& paths) const;
    int countStoredPackets() const;

    // Deletes every ".json" file in the search paths' packet folders that holds this seed (same
    // Id, same sealed content); another seed under the same Id stays. True only when at least
    // one file went and no deletion failed.
    bool deletePacketEverywhere(const SeedPacket& seed) const;
    bool deletePacketFrom(const QStringList& paths, const SeedPacket& seed) const;

    // What copy repair did in one location that lacked an identical copy.
    struct LocationRepair {
        QString path;
        QStringList written;
        // Files the seed's Id or file name led to that hold another seed or no packet at all:
        // left as they are.
        QStringList refused;
        std::optional<QString> error; // why the location could not be written
    };
    struct CopyRepair {
        QList<LocationRepair> locations;
        // Copies of the seed with another label or date than the packet's, when the repair
        // found any: it then wrote nothing, since only the user can tell which version to keep.
        QStringList otherVersionFiles;
    };
    // Gives every path an identical copy of the packet's own text (packetJsonText, sealed fields
    // in standard Base64), never the text of a copy that differs. A packet file there that holds
    // the same eleven fields with other bytes (formatting) is overwritten in place; a folder
    // without the seed gets it under the name saveToLocations would choose, which is never that
    // of another seed or of a file that is not a packet; a folder that holds an identical copy
    // already is left alone and has no entry. A copy of the seed under another label or date is
    // never written over: when a folder holds one, nothing is written at all.
    CopyRepair repairCopies(const SeedPacket& packet, const QStringList& paths) const;
    // The user's choice of a version: as repairCopies, but every copy of the seed in the paths,
    // whatever its label or date, is written over with the packet's text.
    CopyRepair keepVersion(const SeedPacket& packet, const QStringList& paths) const;
    // One repair of repairMany: repairCopies, or keepVersion when `keep`.
    struct RepairRequest {
        SeedPacket packet;
        bool keep = false;
    };
    // The repairs in turn over the same paths, each folder read once for all of them;
    // `progress`, when given, hears how many are done after each one.
    QList<CopyRepair> repairMany(const QList<RepairRequest>& requests, const QStringList& paths,
                                 const std::function<void(qsizetype)>& progress = {}) const;
    // repairCopies, returning the files written. Throws PartialSaveError or SaveFailedError as
    // saveToLocations does, counting only the locations that needed a write, and
    // VersionsDifferError when copies of the seed with another label or date stopped it.
    QStringList copyToMissingLocations(const SeedPacket& packet, const QStringList& paths) const;
    // keepVersion, reporting as copyToMissingLocations does.
    QStringList keepVersionEverywhere(const SeedPacket& packet, const QStringList& paths) const;

    // Moves the packets of the legacy preference list into files, once. An entry that no
    // location accepted stays in the list, and the move is tried again on the next call.
    void migrateLegacyPackets() const;

private:
    PreferenceStore* prefs_;
    FileLayer* files_;
};

// PacketStore::saveAllToLocations: many packets written as one batch of files.
#include "storage/packet_files.h"
#include "storage/packet_store.h"
#include "storage/storage_location.h"

#include <QMap>
#include <QSet>

namespace {
// One packet's copies: a write for each location that gave it a file name, the errors of the
// locations that did not.
struct PlannedPacket {
    QList<FileWrite> writes;
    QList<qsizetype> locationOfWrite;
    QMap<qsizetype, QString> errors; // by location index

    // The error of the last location that failed, as saveToLocations reports it.
    QString lastError(const QList<std::optional<QString>>& writeErrors) const {
        QMap<qsizetype, QString> all = errors;
        for (qsizetype w = 0; w < writeErrors.size(); ++w)
            if (writeErrors[w])
                all.insert(locationOfWrite[w], *writeErrors[w]);
        return all.isEmpty() ? QString() : all.last();
    }
    // The indexes of the locations it missed.
    QSet<qsizetype> missed(const QList<std::optional<QString>>& writeErrors) const {
        QSet<qsizetype> locations(errors.keyBegin(), errors.keyEnd());
        for (qsizetype w = 0; w < writeErrors.size(); ++w)
            if (writeErrors[w])
                locations.insert(locationOfWrite[w]);
        return locations;
    }
};

PlannedPacket plan(const FileLayer& files, const SeedPacket& packet, const QStringList& paths,
                   const QHash<QString, CopyIdentity>& pending) {
    PlannedPacket planned;
    const QByteArray content = canonicalPacketBytes(packet);
    for (qsizetype location = 0; location < paths.size(); ++location) {
        try {
            const QString folder = packetFolderOf(paths[location]) + QLatin1Char('/');
            planned.writes.append({folder + fileNameIn(files, folder, packet, pending), content});
            planned.locationOfWrite.append(location);
        } catch (const std::exception& error) {
            planned.errors.insert(location, QString::fromUtf8(error.what()));
        }
    }
    return planned;
}

// The packets planned since the last commit: files not on disk yet, but whose names are taken.
struct Round {
    QList<PlannedPacket> packets;
    QList<QList<FileWrite>> groups;
    QHash<QString, CopyIdentity> pendingSeeds; // path → copy
    QSet<CopyIdentity> seeds;

    void add(const SeedPacket& packet, PlannedPacket planned) {
        const CopyIdentity identity = copyIdentity(packet);
        for (const FileWrite& write : std::as_const(planned.writes))
            pendingSeeds.insert(write.path, identity);
        seeds.insert(identity);
        groups.append(planned.writes);
        packets.append(std::move(planned));
    }
};

QString saveFailed(const QString& lastError) {
    return QString::fromUtf8(SaveFailedError(lastError).what());
}

void noteMissed(const QSet<qsizetype>& missed, const QStringList& paths,
                PacketStore::BatchSave& result) {
    result.partial = result.partial || !missed.isEmpty();
    for (qsizetype location = 0; location < paths.size(); ++location)
        if (missed.contains(location) && !result.missed.contains(paths[location]))
            result.missed.append(paths[location]);
}

// Writes the round; false when a packet of it was saved nowhere, which ends the batch.
bool commit(FileLayer& files, Round& round, const QStringList& paths,
            PacketStore::BatchSave& result) {
    const GroupedWrites done = files.writeGroupsAtomically(round.groups);
    for (qsizetype g = 0; g < done.written; ++g) {
        ++result.saved;
        noteMissed(round.packets[g].missed(done.errors[g]), paths, result);
    }
    if (done.written < round.packets.size()) {
        result.error = saveFailed(round.packets[done.written].lastError(done.errors[done.written]));
        return false;
    }
    round = {};
    return true;
}
} // namespace

PacketStore::BatchSave PacketStore::saveAllToLocations(const QList<SeedPacket>& packets,
                                                       const QStringList& paths) const {
    BatchSave result;
    Round round;
    for (const SeedPacket& packet : packets) {
        // The same copy twice: the later one replaces the earlier one, as two saves would.
        if (round.seeds.contains(copyIdentity(packet)) && !commit(*files_, round, paths, result))
            return result;
        PlannedPacket planned;
        try {
            packetFileName(packet);
            planned = plan(*files_, packet, paths, round.pendingSeeds);
        } catch (const std::exception& error) {
            planned.errors.insert(0, QString::fromUtf8(error.what()));
        }
        if (planned.writes.isEmpty() && !planned.errors.isEmpty()) {
            if (commit(*files_, round, paths, result))
                result.error = saveFailed(planned.lastError({}));
            return result;
        }
        if (planned.writes.isEmpty())
            ++result.saved; // no location to write to: nothing can fail
        else
            round.add(packet, std::move(planned));
    }
    commit(*files_, round, paths, result);
    return result;
}

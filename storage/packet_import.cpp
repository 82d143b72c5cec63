/*
 * Brings packets into the packet store and words the outcome for the user. The import functions
 * return early when there is no packet; otherwise they give importNew one callable that loads the
 * stored seeds and one that saves a batch, so the same routine serves the selected locations and
 * folders named by the caller. It sorts the packets, saves the fresh ones in file order and turns
 * exceptions into a failed result, whose counts importResultMessage later puts into words.
 */
#include "storage/packet_import.h"

#include "i18n/translate.h"
#include "storage/packet_store.h"
#include "storage/packets_changed.h"
#include "storage/seed_identity.h"
#include "storage/storage_location.h"

#include <QMultiHash>
#include <QSet>

#include <functional>

namespace {
using SaveAll = std::function<PacketStore::BatchSave(const QList<SeedPacket>&)>;

// Sorts the file's packets against the stored seeds: a stored seed is a duplicate, anything else
// is fresh, and a fresh seed whose Id another seed holds already is a conflict.
class ImportSorting {
public:
    explicit ImportSorting(const QList<SeedPacket>& stored) {
        for (const SeedPacket& packet : stored) {
            storedSeeds_.insert(seedIdentity(packet));
            seedsOfId_.insert(packet.id, seedIdentity(packet));
        }
    }

    // False for a duplicate.
    bool take(const SeedPacket& packet, ImportResult& counts) {
        const SeedIdentity identity = seedIdentity(packet);
        if (storedSeeds_.contains(identity)) {
            ++counts.duplicates;
            return false;
        }
        // An Id not met before is no conflict, nor is a seed the file has already brought under
        // it. With seed A stored under Id x, and B, A, C read under x, B and C count as conflicts
        // and A as a duplicate.
        const auto known = seedsOfId_.constFind(packet.id);
        if (known != seedsOfId_.constEnd() && !seedsOfId_.contains(packet.id, identity))
            ++counts.conflicts;
        seedsOfId_.insert(packet.id, identity);
        return true;
    }

private:
    QSet<SeedIdentity> storedSeeds_;
    // Grows with each fresh packet, so two seeds of one file under one Id are seen to conflict.
    // storedSeeds_ stays as loaded: a seed met twice in the file is no duplicate, and both packets
    // are passed on for saving.
    QMultiHash<QString, SeedIdentity> seedsOfId_;
};

// Saves, in order and as one batch, the packets whose seed is not among the stored ones.
ImportResult importNew(const QList<SeedPacket>& packets,
                       const std::function<QList<SeedPacket>()>& loadStored,
                       const SaveAll& saveAll) {
    ImportResult result;
    try {
        ImportSorting sorting(loadStored());
        QList<SeedPacket> fresh;
        QList<ImportResult> countsBefore; // for each fresh packet, what was counted before it
        for (const SeedPacket& packet : packets) {
            // Copied before take() counts this packet, so that its own conflict stays out of the
            // snapshot.
            const ImportResult before = result;
            if (!sorting.take(packet, result))
                continue;
            fresh.append(packet);
            countsBefore.append(before);
        }
        const PacketStore::BatchSave saved = saveAll(fresh);
        result.imported = saved.saved;
        result.partial = saved.partial;
        result.missed = saved.missed;
        // Packets are saved in order, so the number saved is also the index of the one that
        // failed. For a duplicate, F1, a duplicate and a failing F2, one was saved and
        // countsBefore[1] holds two duplicates.
        if (saved.error) {
            // The import stopped at that packet: what came after it was never looked at.
            result.duplicates = countsBefore[saved.saved].duplicates;
            result.conflicts = countsBefore[saved.saved].conflicts;
            result.outcome = ImportResult::Outcome::failed;
            result.description = saved.error;
            return result;
        }
    } catch (const std::exception& error) {
        result.outcome = ImportResult::Outcome::failed;
        result.description = describeImportError(error);
        return result;
    }
    packetsChanged().increment();
    return result;
}

// The line that says how many QR codes were read, after a line break; empty for a backup file
// and for a picture without a code.
QString codesReadLine(const ImportResult& result) {
    if (!result.codesRead || result.codesRead->codes == 0)
        return {};
    return QLatin1Char('\n') +
           translate(QStringLiteral("storage_import_codes_read"),
                     {{QStringLiteral("codes"), QString::number(result.codesRead->codes)},
                      {QStringLiteral("seeds"), QString::number(result.codesRead->packets)}});
}

// Returned before the store is touched: nothing is loaded or saved, and packetsChanged is not
// incremented.
ImportResult nothingFound(const std::optional<QString>& description) {
    ImportResult result;
    result.outcome = ImportResult::Outcome::nothingFound;
    result.description = description;
    return result;
}
} // namespace

// Valid JSON without packets, such as an empty array, leaves wholeTextError unset, so the result
// has no description. When the line pass finds packets, that error is dropped.
ImportResult importPacketBytes(const QByteArray& bytes, const PacketStore& store) {
    const ParsedImport parsed = parseImportBytes(bytes);
    if (parsed.packets.isEmpty())
        return nothingFound(parsed.wholeTextError);
    return importPackets(parsed.packets, store);
}

// A seed found on any search path counts as stored, while fresh ones go to the selected locations.
// loadAllPackets also runs the legacy migration before the comparison.
ImportResult importPackets(const QList<SeedPacket>& packets, const PacketStore& store) {
    if (packets.isEmpty())
        return nothingFound(std::nullopt);
    return importNew(
        packets, [&store] { return store.loadAllPackets(); },
        [&store](const QList<SeedPacket>& fresh) {
            return store.saveAllToSelectedLocations(fresh);
        });
}

// Loads from and saves to the same folders: a seed that only one of them holds is a duplicate and
// is not copied to the others.
ImportResult importPacketsInto(const QList<SeedPacket>& packets, const PacketStore& store,
                               const QStringList& paths) {
    if (packets.isEmpty())
        return nothingFound(std::nullopt);
    return importNew(
        packets, [&] { return store.loadPacketsFrom(paths); },
        [&](const QList<SeedPacket>& fresh) { return store.saveAllToLocations(fresh, paths); });
}

QByteArray readImportFile(const QString& path, const FileLayer& files) {
    return files.read(path, maxImportFileBytes);
}

QString importResultMessage(const ImportResult& result) {
    const QString errorTitle = translate(QStringLiteral("storage_import_error"));
    const QString codesRead = codesReadLine(result);
    switch (result.outcome) {
    case ImportResult::Outcome::nothingFound:
        return errorTitle + codesRead +
               (result.description ? QLatin1Char('\n') + *result.description : QString());
    case ImportResult::Outcome::failed:
        return errorTitle + QStringLiteral(": ") + result.description.value_or(QString()) +
               codesRead;
    case ImportResult::Outcome::imported:
        break;
    }
    // Conflicts are part of this number: three imported with one conflict show 3 here and 1 below.
    // An import of duplicates alone still shows 0.
    QString message = translate(QStringLiteral("storage_imported_ok"),
                                {{QStringLiteral("n"), QString::number(result.imported)}}) +
                      codesRead;
    if (result.conflicts > 0)
        message += QLatin1Char('\n') +
                   translate(QStringLiteral("storage_import_conflicts"),
                             {{QStringLiteral("n"), QString::number(result.conflicts)}});
    if (result.duplicates > 0)
        message += QLatin1Char('\n') +
                   translate(QStringLiteral("storage_duplicate"),
                             {{QStringLiteral("n"), QString::number(result.duplicates)}});
    if (result.partial)
        message += QLatin1Char('\n') + missedLocationsNote(result.missed);
    return message;
}

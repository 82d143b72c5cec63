#include "storage/ui/storage_jobs.h"

#include "i18n/translate.h"
#include "scan/packets_in_image.h"
#include "settings/memory_preferences.h"
#include "storage/packet_store.h"

#include <memory>

namespace {
// The packets of a photo, a scan or a PDF sheet go in as those of a backup file do, and the
// summary counts the codes read; a file without one says what helps a photo be read.
ImportResult importPacketsFromImage(const PacketsInImage& found, const PacketStore& store) {
    QList<SeedPacket> packets;
    for (const FoundPacket& packet : found.packets)
        packets.append(packet.packet);
    ImportResult result = importPackets(packets, store);
    result.codesRead = CodesRead{found.codesRead, static_cast<int>(packets.size())};
    if (result.outcome == ImportResult::Outcome::nothingFound)
        result.description = translate(QStringLiteral("scan_nothing_found"));
    return result;
}

// The packet store reads its paths from the copy; its own writes to the preferences (the legacy
// move) stay in the copy, and the move is done again by the next store on the live preferences.
std::shared_ptr<MemoryPreferences> copyOf(const PreferenceStore& prefs) {
    return std::make_shared<MemoryPreferences>(prefs);
}
} // namespace

std::function<QList<SeedPacket>()> loadPacketsJob(const PreferenceStore& prefs) {
    return [prefs = copyOf(prefs)] { return PacketStore(*prefs).loadAllPackets(); };
}

std::function<std::optional<ImportResult>()> importFileJob(const QString& path, ImportSource source,
                                                           const PreferenceStore& prefs,
                                                           ScanDecoding decoding) {
    return [path, source, prefs = copyOf(prefs),
            decoding = std::move(decoding)]() -> std::optional<ImportResult> {
        QByteArray bytes;
        try {
            bytes = readImportFile(path);
        } catch (const FileError&) {
            if (source == ImportSource::drop)
                return std::nullopt; // a folder, or gone since the drop: silently nothing
            throw;
        }
        if (isImageOrPdf(bytes))
            return importPacketsFromImage(findPacketsInImage(bytes, decoding), PacketStore(*prefs));
        return importPacketBytes(bytes, PacketStore(*prefs));
    };
}

std::function<ExportResult()> exportBackupJob(QList<SeedPacket> packets, QStringList selectedPaths,
                                              BackupFormat format, QDateTime now) {
    return [packets = std::move(packets), paths = std::move(selectedPaths), format, now] {
        return exportBackup(packets, paths, format, [now] { return now; });
    };
}

#include "storage/ui/storage_jobs.h"

#include "settings/memory_preferences.h"
#include "storage/packet_store.h"

#include <memory>

namespace {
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
                                                           const PreferenceStore& prefs) {
    return [path, source, prefs = copyOf(prefs)]() -> std::optional<ImportResult> {
        QByteArray bytes;
        try {
            bytes = readImportFile(path);
        } catch (const FileError&) {
            if (source == ImportSource::drop)
                return std::nullopt; // a folder, or gone since the drop: silently nothing
            throw;
        }
        return importPacketBytes(bytes, PacketStore(*prefs));
    };
}

std::function<ExportResult()> exportBackupJob(QList<SeedPacket> packets, QStringList selectedPaths,
                                              BackupFormat format, QDateTime now) {
    return [packets = std::move(packets), paths = std::move(selectedPaths), format, now] {
        return exportBackup(packets, paths, format, [now] { return now; });
    };
}

#pragma once

#include "scan/scan_payloads.h"
#include "storage/backup_export.h"
#include "storage/packet_import.h"
#include "vault/seed_packet.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

class PreferenceStore;

// The slow work of the storage screen, for a worker thread. Each job is built on the UI thread
// from copies (of the preferences, of the packet list), so that it never touches the screen or
// the live preference store while the user goes on changing the selection.

// Every stored packet once, newest first.
std::function<QList<SeedPacket>()> loadPacketsJob(const PreferenceStore& prefs);

enum class ImportSource { picker, drop };

// Reads the file whole and imports its packets into the selected locations: those of a backup
// or packet file, or those in the QR codes of a photo, a scan or a PDF sheet, read by
// `decoding`. A dropped path that is not a readable regular file gives nothing; a picked one
// throws FileError. An image that cannot be decoded throws ImageScanError.
std::function<std::optional<ImportResult>()> importFileJob(const QString& path, ImportSource source,
                                                           const PreferenceStore& prefs,
                                                           ScanDecoding decoding);

// Writes a backup of `packets` into the packet folder of each of `selectedPaths`, named after
// `now`.
std::function<ExportResult()> exportBackupJob(QList<SeedPacket> packets, QStringList selectedPaths,
                                              BackupFormat format, QDateTime now);

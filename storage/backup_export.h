#pragma once

#include "storage/file_layer.h"
#include "vault/seed_packet.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

enum class BackupFormat {
    lines, // ".qmv1": one compact packet JSON per line
    array, // ".json": one two-space indented JSON array
};

// The file's bytes: packets in the given order, run-time fields left out, no final line break.
QByteArray backupContent(const QList<SeedPacket>& packets, BackupFormat format);
// "quillmark_backup_<yyyyMMddTHHmmss in UTC>" and the format's extension.
QString backupFileName(BackupFormat format, const QDateTime& now);

struct ExportResult {
    enum class Outcome {
        noPackets,   // nothing to export; nothing written
        noSelection, // no location ticked; nothing written
        written,     // at least one location holds the backup
        nothingWritten,
        failed, // the backup could not be built; nothing written
    };
    Outcome outcome = Outcome::written;
    int packetCount = 0;
    int writtenLocations = 0;
    QStringList writtenFiles;
    QStringList missed; // the selected locations that did not take the file
    QString failure;    // failed: the description
};

// Writes one backup of `packets` into the packet folder of every selected location, each with
// the same atomic replacement as a packet file; a failing location is skipped. A failure to
// build the content or the name is reported through the result, never thrown.
ExportResult exportBackup(const QList<SeedPacket>& packets, const QStringList& selectedPaths,
                          BackupFormat format,
                          const std::function<QDateTime()>& now = &QDateTime::currentDateTimeUtc,
                          FileLayer& files = diskFiles());

// The floating message for a result, with whether it is an error, naming the locations missed;
// none after a pass that wrote nothing.
struct ExportMessage {
    QString text;
    bool isError = false;
};
std::optional<ExportMessage> exportResultMessage(const ExportResult& result);

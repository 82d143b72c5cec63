/*
 * Turns a list of packets into one backup file and writes it to each selected location. The
 * content and the name are built once, before the first write, so the locations all receive the
 * same bytes under the same name. A location that fails is recorded and the loop goes on. The
 * result then carries the outcome and counts from which the user's message is made.
 */
#include "storage/backup_export.h"

#include "i18n/translate.h"
#include "storage/storage_location.h"

namespace {
QByteArray linesContent(const QList<SeedPacket>& packets) {
    QStringList lines;
    for (const SeedPacket& packet : packets)
        lines.append(packetJsonText(packet));
    // join puts the break between packets only, so three packets give two line breaks and an empty
    // list gives no bytes.
    return lines.join(QLatin1Char('\n')).toUtf8();
}

QByteArray arrayContent(const QList<SeedPacket>& packets) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const SeedPacket& packet : packets)
        array.push_back(packetToMap(packet));
    const std::string text = array.dump(2, ' ', false);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}
} // namespace

QByteArray backupContent(const QList<SeedPacket>& packets, BackupFormat format) {
    return format == BackupFormat::lines ? linesContent(packets) : arrayContent(packets);
}

QString backupFileName(BackupFormat format, const QDateTime& now) {
    const QString extension =
        format == BackupFormat::lines ? QStringLiteral(".qmv1") : QStringLiteral(".json");
    // The quotes make T a literal character. A clock at 14:05:09 in UTC+2 gives T120509.
    return QStringLiteral("quillmark_backup_") +
           now.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss")) + extension;
}

ExportResult exportBackup(const QList<SeedPacket>& packets, const QStringList& selectedPaths,
                          BackupFormat format, const std::function<QDateTime()>& now,
                          FileLayer& files) {
    ExportResult result;
    result.packetCount = static_cast<int>(packets.size());
    // An empty packet list is reported before an empty selection, so with neither the outcome is
    // noPackets.
    if (packets.isEmpty()) {
        result.outcome = ExportResult::Outcome::noPackets;
        return result;
    }
    if (selectedPaths.isEmpty()) {
        result.outcome = ExportResult::Outcome::noSelection;
        return result;
    }
    QByteArray content;
    QString fileName;
    try {
        content = backupContent(packets, format);
        fileName = backupFileName(format, now());
    } catch (const std::exception& error) {
        result.outcome = ExportResult::Outcome::failed;
        result.failure = QString::fromUtf8(error.what());
        return result;
    }
    for (const QString& path : selectedPaths) {
        const QString file = packetFolderOf(path) + QLatin1Char('/') + fileName;
        try {
            files.writeAtomically(file, content);
            ++result.writtenLocations;
            result.writtenFiles.append(file);
        } catch (const std::exception&) {
            // Keeps the location as selected, not the file path, because the message names
            // locations.
            result.missed.append(path);
        }
    }
    // The outcome starts as written, so a single success is enough to keep it: with three
    // locations and one failure, writtenLocations is 2 and missed holds one path.
    if (result.writtenLocations == 0)
        result.outcome = ExportResult::Outcome::nothingWritten;
    return result;
}

std::optional<ExportMessage> exportResultMessage(const ExportResult& result) {
    switch (result.outcome) {
    case ExportResult::Outcome::noPackets:
        return ExportMessage{translate(QStringLiteral("storage_no_seeds")), true};
    case ExportResult::Outcome::noSelection:
        return ExportMessage{translate(QStringLiteral("storage_select_media")), true};
    case ExportResult::Outcome::written: {
        QString text = translate(QStringLiteral("storage_exported_ok"),
                                 {{QStringLiteral("n"), QString::number(result.packetCount)}});
        if (!result.missed.isEmpty())
            text += QLatin1Char('\n') + missedLocationsNote(result.missed);
        return ExportMessage{text, false};
    }
    case ExportResult::Outcome::failed:
        return ExportMessage{translate(QStringLiteral("storage_export_error")) +
                                 QStringLiteral(": ") + result.failure,
                             true};
    case ExportResult::Outcome::nothingWritten:
        break;
    }
    return std::nullopt;
}

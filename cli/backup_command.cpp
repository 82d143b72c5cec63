/*
 * Writes the packets of the source folders into one backup file and prints its path. Format and
 * target are checked before a folder is read, so a usage mistake ends the command with nothing
 * written. A failed export becomes a CliError with the failed status.
 */
#include "cli/app_locations.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/no_preferences.h"
#include "storage/backup_export.h"
#include "storage/packet_store.h"

namespace {
const OptionSpec formatOption{QStringLiteral("--format"), true};

// A missing option turns into an empty string, which matches neither name, so it ends in the same
// usage error as an unknown format.
BackupFormat backupFormat(const ParsedArguments& arguments) {
    const QString format = arguments.value(formatOption.name).value_or(QString());
    if (format == QLatin1String("json"))
        return BackupFormat::array;
    if (format == QLatin1String("qmv1"))
        return BackupFormat::lines;
    throw usageError(QStringLiteral("--format takes json or qmv1"));
}

ExitCode runBackup(const ParsedArguments& arguments) {
    const BackupFormat format = backupFormat(arguments);
    const std::optional<QString> folder = arguments.value(toOption.name);
    // "--to=" is stored as an empty value and is refused like a missing option.
    if (!folder || folder->isEmpty())
        throw usageError(QStringLiteral("backup needs --to FOLDER"));
    NoPreferences noPreferences;
    const QList<SeedPacket> packets =
        PacketStore(noPreferences).loadPacketsFrom(foldersOrAppSelection(arguments.inputs));
    // The target is passed as a list of one folder; it is not added to the folders read above.
    const ExportResult result = exportBackup(packets, {*folder}, format);
    if (result.outcome != ExportResult::Outcome::written) {
        // Not every result has a message of its own, hence the general text naming the folder.
        const std::optional<ExportMessage> message = exportResultMessage(result);
        throw CliError(ExitCode::failed,
                       message ? message->text
                               : QStringLiteral("cannot write the backup into %1").arg(*folder));
    }
    writeOut(result.writtenFiles.constFirst() + QLatin1Char('\n'));
    return ExitCode::success;
}
} // namespace

// Filled in the field order of Command; the false says that no pages are drawn.
Command backupCommand() {
    return {QStringLiteral("backup"),
            QStringLiteral("write a backup of the packets in storage folders"),
            QStringLiteral(
                "Usage: quillmark-cli backup --format json|qmv1 --to FOLDER [FROM...]\n\n"
                "Writes one backup file of every packet found in the .quillmark folders of the "
                "FROM folders (the locations selected in the app when none is given) into "
                "FOLDER/.quillmark, as the app's backup export does: "
                "quillmark_backup_<UTC time>.json (an indented JSON array) or .qmv1 (one packet "
                "per line). Prints the path of the file. Needs no password.\n\n"
                "Options:\n"
                "  --format json|qmv1    the backup format\n"
                "  --to FOLDER           the storage folder that receives the backup\n"),
            {formatOption, toOption},
            Inputs::many,
            false,
            runBackup};
}

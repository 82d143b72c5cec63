#include "cli/app_locations.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/no_preferences.h"
#include "storage/packet_store.h"
#include "storage/storage_location.h"

#include <QFileInfo>

namespace {
// A folder without packets is no error, but a mistyped path should not pass unnoticed.
void warnAboutFoldersWithoutPackets(const QStringList& folders) {
    for (const QString& folder : folders) {
        if (!QFileInfo(packetFolderOf(folder)).isDir())
            writeErr(QStringLiteral("warning: %1 holds no %2 folder\n")
                         .arg(displayText(folder), packetFolderName));
    }
}

QString line(const SeedPacket& packet, qsizetype folderCount) {
    return QStringLiteral("%1\t%2\t%3\t%4/%5\n")
        .arg(displayText(packet.createdUtc), displayText(packet.label), displayText(packet.id))
        .arg(packet.foundInPaths.size())
        .arg(folderCount);
}

ExitCode runList(const ParsedArguments& arguments) {
    const QStringList folders = foldersOrAppSelection(arguments.inputs);
    warnAboutFoldersWithoutPackets(folders);
    NoPreferences noPreferences;
    const QList<SeedPacket> packets = PacketStore(noPreferences).loadPacketsFrom(folders);
    for (const SeedPacket& packet : packets)
        writeOut(line(packet, folders.size()));
    if (packets.isEmpty())
        writeErr(QStringLiteral("no packet found\n"));
    return ExitCode::success;
}
} // namespace

Command listCommand() {
    return {QStringLiteral("list"),
            QStringLiteral("list the packets stored in storage folders"),
            QStringLiteral(
                "Usage: quillmark-cli list [FOLDER...]\n\n"
                "Lists the packets in the .quillmark folder of each FOLDER, or of the locations "
                "selected in the app when no FOLDER is given (the documents folder when none "
                "is). A packet found in several folders is listed once, the newest first. Needs "
                "no password.\n\n"
                "One line per packet, its fields separated by a tab: the creation time (UTC), "
                "the label, the Id, and in how many of the folders it was found (\"2/3\"). "
                "Control characters in labels are shown as \\u{XXXX}.\n"),
            {},
            Inputs::many,
            false,
            runList};
}

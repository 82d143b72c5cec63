/*
 * Lists the packets found across a set of storage folders, one tab-separated line per packet. The
 * folders come from the command line or from the app's selection; they are checked for warnings
 * first, then handed together to the packet store. Each packet that comes back is compared with
 * the same folder list again, which gives the column of states. Warnings go to standard error, so
 * standard output holds nothing but packet lines for scripts.
 */
#include "cli/app_locations.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/no_preferences.h"
#include "cli/packet_folders.h"
#include "storage/copy_health.h"
#include "storage/packet_store.h"

namespace {
// "identical,missing,identical": what each folder holds, in the order of the folders.
QString statesColumn(const SeedPacket& packet, const QStringList& folders) {
    QStringList words;
    for (const LocationCopy& copy : copyHealth(packet, folders).locations)
        words.append(copyStateWord(copy.state));
    return words.join(QLatin1Char(','));
}

ExitCode runList(const ParsedArguments& arguments) {
    // One list serves the warnings, the loading and the columns, so the total in "2/3" and the
    // number of state words refer to the same folders in the same order.
    const QStringList folders = foldersOrAppSelection(arguments.inputs);
    // The returned count is not used here: a folder that must not be read shows only on standard
    // error, and the exit status depends on whether a packet was found.
    warnAboutFolders(folders);
    NoPreferences noPreferences;
    const QList<SeedPacket> packets = PacketStore(noPreferences).loadPacketsFrom(folders);
    // As check does: a script that lists a drive that lost its packets must see it.
    if (packets.isEmpty())
        throw usageError(QStringLiteral("no packet found"));
    // For three folders with identical copies in the first and the last, the line ends with "2/3",
    // a tab and "identical,missing,identical". The conflict field is added only when it applies,
    // so a line has five fields or six, and scripts must accept both.
    for (const SeedPacket& packet : packets)
        writeOut(packetFields(packet, folders.size()) + QLatin1Char('\t') +
                 statesColumn(packet, folders) +
                 (inConflict(packet) ? QLatin1Char('\t') + conflictWord() : QString()) +
                 QLatin1Char('\n'));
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
                "Two files are copies of one packet only when they carry the same Id and the "
                "same sealed content (Salt, Nonce, Ciphertext, Tag). Two different seeds under "
                "one Id are a conflict: each is listed on a line of its own, which ends with "
                "the field \"conflict\".\n\n"
                "One line per packet, its fields separated by a tab: the creation time (UTC), "
                "the label, the Id, in how many of the folders it was found (\"2/3\"), and what "
                "each folder holds, in the order of the folders, separated by commas "
                "(\"identical,missing,different\"): identical (a byte-identical copy of the "
                "packet), different (only copies whose text differs from it) or missing. The "
                "packet's text is that of the copy found first. Control characters in labels "
                "are shown as \\u{XXXX}.\n\n"
                "Exit status 0 when at least one packet was found, 2 when none was.\n"),
            {},
            Inputs::many,
            false,
            runList};
}

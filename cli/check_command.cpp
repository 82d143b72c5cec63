#include "cli/command.h"
#include "cli/console.h"
#include "cli/no_preferences.h"
#include "cli/packet_folders.h"
#include "storage/copy_health.h"
#include "storage/packet_store.h"

namespace {
// "missing:/media/usb<TAB>different:/backup", one field per folder without an identical copy.
QString unhealthyFolders(const CopyHealth& health) {
    QStringList fields;
    for (const LocationCopy& copy : health.locations)
        if (copy.state != CopyState::identical)
            fields.append(copyStateWord(copy.state) + QLatin1Char(':') + displayText(copy.path));
    return fields.join(QLatin1Char('\t'));
}

ExitCode runCheck(const ParsedArguments& arguments) {
    QStringList folders = arguments.inputs;
    folders.removeDuplicates();
    if (folders.isEmpty())
        throw usageError(QStringLiteral("check needs at least one FOLDER; run quillmark-cli "
                                        "check --help"));
    warnAboutFoldersWithoutPackets(folders);
    NoPreferences noPreferences;
    const QList<SeedPacket> packets = PacketStore(noPreferences).loadPacketsFrom(folders);
    if (packets.isEmpty())
        throw usageError(QStringLiteral("no packet found"));
    int unhealthy = 0;
    for (const SeedPacket& packet : packets) {
        const CopyHealth health = copyHealth(packet, folders);
        if (health.healthy())
            continue;
        ++unhealthy;
        writeOut(packetFields(packet, folders.size()) + QLatin1Char('\t') +
                 unhealthyFolders(health) + QLatin1Char('\n'));
    }
    if (unhealthy == 0)
        return ExitCode::success;
    writeErr(QStringLiteral("%1 of %2 packets lack an identical copy in some folder\n")
                 .arg(unhealthy)
                 .arg(packets.size()));
    return ExitCode::failed;
}
} // namespace

Command checkCommand() {
    return {QStringLiteral("check"),
            QStringLiteral("check that every folder holds an identical copy of every packet"),
            QStringLiteral(
                "Usage: quillmark-cli check FOLDER...\n\n"
                "Reads the packets in the .quillmark folder of each FOLDER and checks that every "
                "FOLDER holds a byte-identical copy of each of them, so that a scheduled job "
                "(cron) notices a drive that lost or altered a copy. Writes nothing and needs no "
                "password.\n\n"
                "Prints nothing when every copy is in place. Otherwise one line per packet that "
                "is missing or different somewhere, its fields separated by a tab: the creation "
                "time (UTC), the label, the Id, in how many of the folders it was found "
                "(\"2/3\"), then one field per FOLDER without an identical copy: "
                "\"missing:FOLDER\" (no copy) or \"different:FOLDER\" (only copies whose text "
                "differs from the copy found first). The app's \"Copy to missing locations\" "
                "repairs them.\n\n"
                "Exit status: 0 every packet is identical in every FOLDER; 1 a packet is "
                "missing or different in some FOLDER; 2 bad usage, or no packet in any "
                "FOLDER.\n"),
            {},
            Inputs::many,
            false,
            runCheck};
}

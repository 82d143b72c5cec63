#include "cli/command.h"
#include "cli/console.h"
#include "cli/no_preferences.h"
#include "cli/packet_folders.h"
#include "storage/copy_health.h"
#include "storage/packet_store.h"

namespace {
const OptionSpec repairOption{QStringLiteral("--repair")};

// "missing:/media/usb<TAB>different:/backup", one field per folder without an identical copy,
// then "conflict" when another seed carries the same Id.
QString problemFields(const SeedPacket& packet, const CopyHealth& health) {
    QStringList fields;
    for (const LocationCopy& copy : health.locations)
        if (copy.state != CopyState::identical)
            fields.append(copyStateWord(copy.state) + QLatin1Char(':') + displayText(copy.path));
    if (inConflict(packet))
        fields.append(conflictWord());
    return fields.join(QLatin1Char('\t'));
}

// Writes every seed where it is missing or differs, as "Copy to missing locations" does, and
// says what it wrote, what it left alone and where it failed. Another seed and a file that is
// not a packet are never written over.
void repair(const PacketStore& store, const QList<SeedPacket>& packets,
            const QStringList& folders) {
    for (const SeedPacket& packet : packets) {
        for (const PacketStore::LocationRepair& done : store.repairCopies(packet, folders)) {
            for (const QString& file : done.written)
                writeOut(QStringLiteral("wrote\t%1\n").arg(displayText(file)));
            for (const QString& file : done.refused)
                writeOut(QStringLiteral("refused\t%1\n").arg(displayText(file)));
            if (done.error)
                writeOut(QStringLiteral("failed\t%1\t%2\n")
                             .arg(displayText(done.path), displayText(*done.error)));
        }
    }
}

ExitCode runCheck(const ParsedArguments& arguments) {
    QStringList folders = arguments.inputs;
    folders.removeDuplicates();
    if (folders.isEmpty())
        throw usageError(QStringLiteral("check needs at least one FOLDER; run quillmark-cli "
                                        "check --help"));
    const int unsafeFolders = warnAboutFolders(folders);
    NoPreferences noPreferences;
    const PacketStore store(noPreferences);
    QList<SeedPacket> packets = store.loadPacketsFrom(folders);
    if (packets.isEmpty() && unsafeFolders > 0)
        return ExitCode::failed;
    if (packets.isEmpty())
        throw usageError(QStringLiteral("no packet found"));
    if (arguments.has(repairOption.name)) {
        repair(store, packets, folders);
        packets = store.loadPacketsFrom(folders);
    }
    int unhealthy = 0;
    int conflicts = 0;
    for (const SeedPacket& packet : packets) {
        const CopyHealth health = copyHealth(packet, folders);
        if (health.healthy() && !inConflict(packet))
            continue;
        unhealthy += health.healthy() ? 0 : 1;
        conflicts += inConflict(packet) ? 1 : 0;
        writeOut(packetFields(packet, folders.size()) + QLatin1Char('\t') +
                 problemFields(packet, health) + QLatin1Char('\n'));
    }
    if (unhealthy > 0)
        writeErr(QStringLiteral("%1 of %2 packets lack an identical copy in some folder\n")
                     .arg(unhealthy)
                     .arg(packets.size()));
    if (conflicts > 0)
        writeErr(QStringLiteral("%1 of %2 packets share their Id with another seed\n")
                     .arg(conflicts)
                     .arg(packets.size()));
    return unhealthy + conflicts + unsafeFolders == 0 ? ExitCode::success : ExitCode::failed;
}
} // namespace

Command checkCommand() {
    return {
        QStringLiteral("check"),
        QStringLiteral("check that every folder holds an identical copy of every packet"),
        QStringLiteral(
            "Usage: quillmark-cli check FOLDER... [--repair]\n\n"
            "Reads the packets in the .quillmark folder of each FOLDER and checks that every "
            "FOLDER holds a byte-identical copy of each of them, so that a scheduled job (cron) "
            "notices a drive that lost or altered a copy. Without --repair it writes nothing. "
            "Needs no password.\n\n"
            "A FOLDER that is missing, or that lies under /media/$USER or /run/media/$USER "
            "with no drive mounted on it, is not connected: a warning on standard error, and "
            "--repair never makes it again (an unplugged drive's copies would land on the "
            "internal disk). A FOLDER whose .quillmark is a symbolic link or not a folder is "
            "unsafe: its files are not counted as copies, nothing is written there, and an "
            "\"error: FOLDER: ...\" line on standard error makes the exit status 1.\n\n"
            "Two files are copies of one packet only when they carry the same Id and the same "
            "sealed content (Salt, Nonce, Ciphertext, Tag). Two packets with the same Id and "
            "other sealed content are a conflict: two different seeds, each checked on its "
            "own.\n\n"
            "Prints nothing when every copy is in place. Otherwise one line per packet that is "
            "missing or different somewhere or in conflict, its fields separated by a tab: the "
            "creation time (UTC), the label, the Id, in how many of the folders it was found "
            "(\"2/3\"), then one field per FOLDER without an identical copy: \"missing:FOLDER\" "
            "(no copy) or \"different:FOLDER\" (only copies whose text differs from the copy "
            "found first), and last \"conflict\" when another seed carries the same Id.\n\n"
            "Options:\n"
            "  --repair              first write every packet where it is missing or "
            "different, as the app's \"Copy to missing locations\" does: a copy of the same "
            "seed is overwritten in place, a folder without the seed gets a new file. A file "
            "that holds another seed, or no packet at all, is never written over: the packet "
            "then goes under a copy name (\"...-2.json\"). One line per action: "
            "\"wrote<TAB>FILE\", \"refused<TAB>FILE\" (a file left as it is because it holds "
            "another seed or no packet), \"failed<TAB>FOLDER<TAB>REASON\". Then the folders "
            "are checked again and what is still missing, different or in conflict is "
            "printed as above. A conflict is never repaired: delete the wrong seed in the "
            "app.\n\n"
            "Exit status: 0 every packet is identical in every FOLDER and none is in "
            "conflict; 1 a packet is missing or different in some FOLDER or in conflict "
            "(after --repair: still); 2 bad usage, or no packet in any FOLDER.\n"),
        {repairOption},
        Inputs::many,
        false,
        runCheck};
}

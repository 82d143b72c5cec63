/*
 * Implements the command-line check that compares the copies of each packet across the given
 * folders and, on request, repairs them. runCheck() loads the packets, validates the options,
 * optionally runs repair() and loads again, then reports what is wrong and turns the counts into
 * an exit status. Packet lines and repair actions go to standard output, while version lists and
 * totals go to standard error, so a script can read the two apart. Usage errors are raised before
 * anything is written.
 */
#include "cli/command.h"
#include "cli/console.h"
#include "cli/no_preferences.h"
#include "cli/packet_folders.h"
#include "storage/copy_health.h"
#include "storage/packet_files.h"
#include "storage/packet_store.h"
#include "storage/seed_identity.h"

namespace {
const OptionSpec repairOption{QStringLiteral("--repair")};
// Takes a value and may be repeated, so that one run can settle several seeds.
const OptionSpec keepOption{QStringLiteral("--keep"), true, true};

// "missing:/media/usb<TAB>different:/backup", one field per folder without an identical copy,
// then "versions:N" when the seed's copies carry N labels or dates, and "conflict" when another
// seed carries the same Id.
QString problemFields(const SeedPacket& packet, const CopyHealth& health) {
    QStringList fields;
    for (const LocationCopy& copy : health.locations)
        if (copy.state != CopyState::identical)
            fields.append(copyStateWord(copy.state) + QLatin1Char(':') + displayText(copy.path));
    // otherVersions leaves out the packet's own version, hence the one added: two other versions
    // give "versions:3".
    if (!packet.otherVersions.isEmpty())
        fields.append(QStringLiteral("versions:%1").arg(packet.otherVersions.size() + 1));
    if (inConflict(packet))
        fields.append(conflictWord());
    return fields.join(QLatin1Char('\t'));
}

// Every copy of a seed whose copies differ in their label or date, one line each on standard
// error, so that the user can name the one to keep.
void reportVersions(const SeedPacket& packet) {
    // seedFiles can also list files of the other versions, so these are collected first and left
    // out of the first loop. With files a, b and c, where c belongs to another version, a and b
    // are printed with the packet's label and date, then c with its own.
    QStringList otherFiles;
    for (const SeedVersion& version : packet.otherVersions)
        otherFiles += version.files;
    // The three values go to a single arg() call, which replaces all the markers in one pass;
    // chained calls would also replace a "%3" that happens to stand in a file name. The printed
    // order is file, date, label, unlike the parameter order.
    const auto line = [](const QString& file, const QString& label, const QString& created) {
        writeErr(QStringLiteral("version\t%1\t%2\t%3\n")
                     .arg(displayText(file), displayText(created), displayText(label)));
    };
    for (const QString& file : packet.seedFiles)
        if (!otherFiles.contains(file))
            line(file, packet.label, packet.createdUtc);
    for (const SeedVersion& version : packet.otherVersions)
        for (const QString& file : version.files)
            line(file, version.label, version.createdUtc);
}

// One location can produce lines of all three kinds: an error is printed after the files that were
// written or refused there and does not hide them.
void reportRepair(const PacketStore::CopyRepair& repair) {
    for (const PacketStore::LocationRepair& done : repair.locations) {
        for (const QString& file : done.written)
            writeOut(QStringLiteral("wrote\t%1\n").arg(displayText(file)));
        for (const QString& file : done.refused)
            writeOut(QStringLiteral("refused\t%1\n").arg(displayText(file)));
        if (done.error)
            writeOut(QStringLiteral("failed\t%1\t%2\n")
                         .arg(displayText(done.path), displayText(*done.error)));
    }
}

// The versions named by --keep, each a packet file.
QList<SeedPacket> keptVersions(const ParsedArguments& arguments) {
    // Without --keep the lookup gives an empty list, and so does this function.
    QList<SeedPacket> kept;
    for (const QString& file : arguments.values.value(keepOption.name)) {
        // A file that does not yield a packet ends the command as a usage error. The caller reads
        // these files before repairing, so a mistyped name leaves the folders as they were.
        const std::optional<SeedPacket> packet = readPacketFile(diskFiles(), file);
        if (!packet)
            throw usageError(
                QStringLiteral("--keep %1 is not a packet file").arg(displayText(file)));
        kept.append(*packet);
    }
    return kept;
}

// Returns a pointer into the given list, which must outlive it, or null when no kept file belongs
// to this seed. If two kept files hold the same seed, the first one given wins.
const SeedPacket* keptVersionOf(const SeedPacket& packet, const QList<SeedPacket>& kept) {
    for (const SeedPacket& version : kept)
        if (sameSeed(version, packet))
            return &version;
    return nullptr;
}

// Writes every seed where it is missing or differs only in formatting, as "Copy to missing
// locations" does, or the version named by --keep over every copy of its seed, and says what it
// wrote, what it left alone and where it failed. Another seed, a file that is not a packet and,
// without --keep, a copy with another label or date are never written over.
void repair(const PacketStore& store, const QList<SeedPacket>& packets, const QStringList& folders,
            const QList<SeedPacket>& kept) {
    QList<PacketStore::RepairRequest> requests;
    for (const SeedPacket& packet : packets) {
        // A version named by --keep is tested first and requested whatever the health of the
        // packet, with the flag that lets it replace other versions. The rest are requested only
        // when unhealthy, without that flag, and healthy packets are left out.
        if (const SeedPacket* version = keptVersionOf(packet, kept))
            requests.append({*version, true});
        else if (!copyHealth(packet, folders).healthy())
            requests.append({packet, false});
    }
    for (const PacketStore::CopyRepair& done : store.repairMany(requests, folders))
        reportRepair(done);
}

ExitCode runCheck(const ParsedArguments& arguments) {
    QStringList folders = arguments.inputs;
    // A folder typed twice would otherwise count twice in totals such as "2/3".
    folders.removeDuplicates();
    if (folders.isEmpty())
        throw usageError(QStringLiteral("check needs at least one FOLDER; run quillmark-cli "
                                        "check --help"));
    // The count is kept until the end: even when every packet is in order, an unsafe folder makes
    // the exit status a failure.
    const int unsafeFolders = warnAboutFolders(folders);
    // The folders come from the command line, so the store is given this object instead of the
    // app's preferences.
    NoPreferences noPreferences;
    const PacketStore store(noPreferences);
    QList<SeedPacket> packets = store.loadPacketsFrom(folders);
    // Tested before the "no packet found" usage error: when a folder was reported as unsafe,
    // finding nothing is a failed check (status 1), not wrong usage (status 2).
    if (packets.isEmpty() && unsafeFolders > 0)
        return ExitCode::failed;
    const QList<SeedPacket> kept = keptVersions(arguments);
    // Refused rather than ignored, since a user who names a version to keep expects something to
    // be written.
    if (!kept.isEmpty() && !arguments.has(repairOption.name))
        throw usageError(QStringLiteral("--keep needs --repair"));
    if (packets.isEmpty())
        throw usageError(QStringLiteral("no packet found"));
    if (arguments.has(repairOption.name)) {
        repair(store, packets, folders, kept);
        // Reads the folders again so that the report and exit status rest on what is now on disk,
        // not on what the repair set out to do.
        packets = store.loadPacketsFrom(folders);
    }
    int unhealthy = 0;
    int conflicts = 0;
    int versioned = 0;
    for (const SeedPacket& packet : packets) {
        const CopyHealth health = copyHealth(packet, folders);
        // A packet with an identical copy everywhere is still reported when it is in conflict,
        // because another seed carries its Id.
        if (health.healthy() && !inConflict(packet))
            continue;
        // The counts are independent: a packet that lacks a copy and is also in conflict adds one
        // to each, so their sum can exceed the number of packets listed.
        unhealthy += health.healthy() ? 0 : 1;
        conflicts += inConflict(packet) ? 1 : 0;
        writeOut(packetFields(packet, folders.size()) + QLatin1Char('\t') +
                 problemFields(packet, health) + QLatin1Char('\n'));
        // The packet keeps its single line on standard output; the details of its versions go to
        // standard error.
        if (!packet.otherVersions.isEmpty()) {
            ++versioned;
            reportVersions(packet);
        }
    }
    // The totals are over the packets as last loaded, which after --repair means the second load.
    if (unhealthy > 0)
        writeErr(QStringLiteral("%1 of %2 packets lack an identical copy in some folder\n")
                     .arg(unhealthy)
                     .arg(packets.size()));
    if (versioned > 0)
        writeErr(QStringLiteral("%1 of %2 packets have copies that differ in their label or date; "
                                "name the one to keep with --repair --keep FILE\n")
                     .arg(versioned)
                     .arg(packets.size()));
    if (conflicts > 0)
        writeErr(QStringLiteral("%1 of %2 packets share their Id with another seed\n")
                     .arg(conflicts)
                     .arg(packets.size()));
    // The number of packets with several versions needs no place in this sum: the loop counts them
    // only after the packet has already added to one of the other two counts. None of the terms
    // can be negative, so zero means that all of them are zero.
    return unhealthy + conflicts + unsafeFolders == 0 ? ExitCode::success : ExitCode::failed;
}
} // namespace

// The help text spells out the output format and exit statuses that scripts rely on. A change to
// the fields or their order in problemFields(), reportVersions() or reportRepair(), or to the
// result of runCheck(), has to be made here too.
Command checkCommand() {
    return {
        QStringLiteral("check"),
        QStringLiteral("check that every folder holds an identical copy of every packet"),
        QStringLiteral(
            "Usage: quillmark-cli check FOLDER... [--repair [--keep FILE]...]\n\n"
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
            "Two files are copies of one seed only when they carry the same Id and every field "
            "that decryption depends on is the same: Version, Algorithm, Kdf, KdfIterations, "
            "Salt, Nonce, Ciphertext and Tag (Base64 compared as the bytes it spells). Two "
            "packets with the same Id that differ in any of these are a conflict: two different "
            "seeds, each checked on its own. Copies of one seed whose Label or CreatedUtc differ "
            "are different versions of it: any of them decrypts to the same phrase, but none is "
            "written over another until you choose the one to keep.\n\n"
            "Prints nothing when every copy is in place. Otherwise one line per packet that is "
            "missing or different somewhere or in conflict, its fields separated by a tab: the "
            "creation time (UTC), the label, the Id, in how many of the folders it was found "
            "(\"2/3\"), then one field per FOLDER without an identical copy: \"missing:FOLDER\" "
            "(no copy) or \"different:FOLDER\" (only copies whose text differs from the copy "
            "found first), then \"versions:N\" when the seed's copies carry N different labels "
            "or dates, and last \"conflict\" when another seed carries the same Id. For a seed "
            "with several versions, standard error lists each of its copies as "
            "\"version<TAB>FILE<TAB>CREATED<TAB>LABEL\".\n\n"
            "Options:\n"
            "  --repair              first write every packet where it is missing, and over "
            "a copy that holds the same eleven fields in another layout, as the app's \"Copy "
            "to missing locations\" does; a folder without the seed gets a new file. A file "
            "that holds another seed, or no packet at all, is never written over: the packet "
            "then goes under a copy name (\"...-2.json\"). A seed with several versions is "
            "left as it is unless --keep names one. One line per action: "
            "\"wrote<TAB>FILE\", \"refused<TAB>FILE\" (a file left as it is because it holds "
            "another seed or no packet), \"failed<TAB>FOLDER<TAB>REASON\". Then the folders "
            "are checked again and what is still missing, different or in conflict is "
            "printed as above. A conflict is never repaired: delete the wrong seed in the "
            "app.\n"
            "  --keep FILE           with --repair: FILE is the copy of a seed with several "
            "versions to keep; its text is written over every other copy of that seed and "
            "where the seed is missing. May be given once per seed.\n\n"
            "Exit status: 0 every packet is identical in every FOLDER and none is in "
            "conflict; 1 a packet is missing or different in some FOLDER, has several "
            "versions, or is in conflict (after --repair: still); 2 bad usage, or no packet in "
            "any FOLDER.\n"),
        {repairOption, keepOption},
        Inputs::many,
        false,
        runCheck};
}

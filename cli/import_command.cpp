/*
 * Copies the packets of one input into the folders given with --to. runImport reads the packets,
 * warns about damaged lines, and leaves the saving to importPacketsInto, whose ImportResult
 * decides between a message on standard output and a CliError. The packets are handled without
 * being decrypted, so no password is asked for.
 */
#include "cli/command.h"
#include "cli/console.h"
#include "cli/no_preferences.h"
#include "cli/packet_input.h"
#include "storage/packet_import.h"
#include "storage/packet_store.h"

namespace {
ExitCode runImport(const ParsedArguments& arguments) {
    QStringList folders = arguments.valuesOf(toOption.name);
    // A folder given twice is one folder: saving into it twice would be a second write, not a
    // second copy.
    folders.removeDuplicates();
    // A null QString equals an empty one in Qt, so this also catches --to "" anywhere among the
    // folders. The whole command is refused then, before any packet is read or saved.
    if (folders.isEmpty() || folders.contains(QString()))
        throw usageError(QStringLiteral("import needs --to FOLDER"));
    const InputPackets input = readInputPackets(arguments.input);
    // Warned about before saving starts, so the user hears of damaged lines even when the import
    // fails afterwards.
    warnAboutDamagedLines(input);
    NoPreferences noPreferences;
    const ImportResult result =
        importPacketsInto(input.packets, PacketStore(noPreferences), folders);
    // A packet that missed a folder is a failure to a script: that folder lacks a copy.
    if (result.outcome != ImportResult::Outcome::imported || result.partial) {
        QString message = importResultMessage(result);
        // Folder names may hold control characters, so displayText escapes them. The line break
        // stays outside that call because it would be escaped too. Two missed folders add two
        // lines to the message.
        for (const QString& folder : result.missed)
            message += QStringLiteral("\nnot saved into %1").arg(displayText(folder));
        // Throwing takes nothing back: copies that were already written stay in their folders.
        throw CliError(ExitCode::failed, message);
    }
    writeOut(importResultMessage(result) + QLatin1Char('\n'));
    return ExitCode::success;
}
} // namespace

Command importCommand() {
    // The option borrows the name of toOption but is built anew with a third flag, as --to may be
    // repeated here and runImport reads it with valuesOf.
    return {QStringLiteral("import"),
            QStringLiteral("import the packets of a backup or packet file into folders"),
            QStringLiteral(
                "Usage: quillmark-cli import [FILE|-] --to FOLDER [--to FOLDER...]\n\n"
                "Saves the packets of FILE into the .quillmark folder of every FOLDER, as the "
                "app's import does: a packet whose seed is already in one of the folders is "
                "skipped, a packet that reaches only some of them is reported, and a seed "
                "whose Id another seed carries is saved beside it under a file name of its "
                "own. Prints the app's result message. Needs no password.\n\n"
                "Every FOLDER must exist: only its .quillmark folder is created. A FOLDER that "
                "is missing, under /media/$USER or /run/media/$USER with no drive mounted on "
                "it, or whose .quillmark is a symbolic link or not a folder, is never written; "
                "each one is named on standard error (\"not saved into FOLDER\").\n\n") +
                inputHelp +
                QStringLiteral(
                    "\nOptions:\n"
                    "  --to FOLDER           a storage folder; repeat it for several\n\n"
                    "Exit status 1 when a packet could not be saved into every FOLDER. A packet "
                    "saved nowhere stops the import there; the packets saved before it stay.\n"),
            {{toOption.name, true, true}},
            Inputs::one,
            false,
            runImport};
}

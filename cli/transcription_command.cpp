/*
 * Checks a hand-copied text file against the packet it should hold. The packet is read and chosen
 * first and the copy second; the report made from both supplies the printed lines, the closing
 * count and the exit code. A copy that cannot be read is a usage error, whereas one that was read
 * but differs still gets its full report and ends with failed.
 */
#include "browse/transcription_check.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/packet_input.h"
#include "storage/file_layer.h"
#include "vault/utf8.h"

namespace {
// A hand copy is a few lines; a packet file's limit is far more than any copy needs.
QString readCopy(const QString& path) {
    QByteArray bytes;
    try {
        bytes = diskFiles().read(path, maxPacketFileBytes);
    } catch (const FileError& error) {
        throw usageError(
            QStringLiteral("cannot read %1: %2").arg(path, QString::fromUtf8(error.what())));
    }
    // Strict, so that a file in another encoding is refused as a whole instead of showing up as
    // differing lines: an é saved as Latin-1 is the lone byte E9, which is not valid UTF-8.
    std::optional<QString> text = decodeUtf8Strict(bytes);
    if (!text)
        throw usageError(QStringLiteral("%1 is not UTF-8 text").arg(path));
    return *text;
}

ExitCode runTranscription(const ParsedArguments& arguments) {
    // The command is declared with Inputs::many, so the exact count is enforced here; the order
    // matters too, packet first and copy second.
    if (arguments.inputs.size() != 2)
        throw usageError(
            QStringLiteral("give the packet and the text file; see quillmark-cli transcription "
                           "--help"));
    const InputPackets input = readInputPackets(arguments.inputs[0]);
    warnAboutDamagedLines(input);
    const SeedPacket& packet = choosePacket(input, arguments.value(idOption.name));
    const TranscriptionReport report =
        checkPacketTranscription(packet, readCopy(arguments.inputs[1]));
    writeOut(plainReport(report));
    if (report.allMatch()) {
        writeOut(QStringLiteral("all %1 lines match\n").arg(report.lines.size()));
        return ExitCode::success;
    }
    // A report of 6 lines with a fault count of 1 ends in "1 of 6 lines to fix".
    writeOut(QStringLiteral("%1 of %2 lines to fix\n")
                 .arg(report.faultCount())
                 .arg(report.lines.size()));
    return ExitCode::failed;
}
} // namespace

Command transcriptionCommand() {
    return {QStringLiteral("transcription"),
            QStringLiteral("compare a hand copy of a sheet's text block with its packet"),
            QStringLiteral(
                "Usage: quillmark-cli transcription PACKET TEXTFILE [--id ID]\n\n"
                "Compares TEXTFILE, the text block of a backup sheet as copied by hand, with "
                "the packet it should hold, line by line, and prints \"ok\", \"differs from "
                "column N\", \"missing\" or \"extra\" for each line. Spaces at the ends of a "
                "line, the kind of line break and blank lines are ignored. Needs no password "
                "and stores nothing. Exit status 0 only when every line matches.\n\n"
                "PACKET is read like FILE below; --id ID chooses the packet when it holds "
                "several. TEXTFILE is a UTF-8 text file.\n\n") +
                inputHelp,
            {idOption},
            Inputs::many,
            false,
            runTranscription};
}

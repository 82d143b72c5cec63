/*
 * Scans image and PDF files for packets in QR codes and prints each distinct packet once. Files
 * are handled one after another: a file that cannot be read is reported and remembered while the
 * rest go on. Packets go to standard output as soon as their file is done, and counts and errors
 * to standard error. The exit status is settled only after the last file, from whether any file
 * failed and whether anything was printed.
 */
#include "cli/cli_decoding.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/packet_input.h"
#include "scan/packets_in_image.h"

#include <QSet>

namespace {
// The packets of one file, or the file's error on standard error.
std::optional<PacketsInImage> scanInput(const QString& input) {
    // Both error types end here as a message and an empty result, so one bad file does not stop
    // the others. Other exceptions are not caught and end the whole scan.
    try {
        return findPacketsInImage(readInputBytes(input), cliDecoding());
    } catch (const ImageScanError& error) {
        writeErr(
            QStringLiteral("quillmark-cli: %1: %2\n").arg(input, QString::fromUtf8(error.what())));
    } catch (const CliError& error) {
        writeErr(QStringLiteral("quillmark-cli: %1\n").arg(QString::fromUtf8(error.what())));
    }
    return std::nullopt;
}

// On standard error, so that standard output stays the packets: a user who photographed more
// sheets than the codes read knows that some were missed.
void reportCodesRead(const QString& input, const PacketsInImage& found) {
    writeErr(QStringLiteral("quillmark-cli: %1: %2 QR code(s) read, %3 of them packet(s)\n")
                 .arg(inputName(input))
                 .arg(found.codesRead)
                 .arg(found.packets.size()));
}

ExitCode runScan(const ParsedArguments& arguments) {
    // Unlike commands that fall back to standard input, this one needs it named as "-".
    if (arguments.inputs.isEmpty())
        throw usageError(QStringLiteral("scan needs at least one FILE"));
    // Shared by all the files, so a sheet that appears in two photos is printed only for the
    // first.
    QSet<QString> printed;
    bool unreadable = false;
    for (const QString& input : arguments.inputs) {
        const std::optional<PacketsInImage> found = scanInput(input);
        unreadable = unreadable || !found;
        if (!found)
            continue;
        // The counts are those of this file alone. Packets already printed for an earlier file are
        // included, so the numbers can add up to more than the lines printed.
        reportCodesRead(input, *found);
        for (const FoundPacket& packet : found->packets) {
            if (printed.contains(packet.text))
                continue;
            // The text is remembered as it was found, not in the escaped form written below, so
            // duplicates are judged by the packet itself.
            printed.insert(packet.text);
            writeOut(displayJson(packet.text) + QLatin1Char('\n'));
        }
    }
    // Comes before the test for an empty result: with one unreadable file and one good one, the
    // good packets are printed and the status is still 2. A script that needs every file read can
    // rely on this.
    if (unreadable)
        return ExitCode::usage;
    // Reached only when every file could be read, so status 1 means that the files were readable
    // but held no packet.
    if (printed.isEmpty()) {
        writeErr(QStringLiteral("quillmark-cli: no packet found; %1\n").arg(scanAdvice));
        return ExitCode::failed;
    }
    return ExitCode::success;
}
} // namespace

Command scanCommand() {
    return {QStringLiteral("scan"),
            QStringLiteral("print the packets in QR codes of photos, scans and PDFs"),
            QStringLiteral(
                "Usage: quillmark-cli scan FILE...\n\n"
                "Reads the QR codes of each FILE, a photo or a scan of backup sheets (PNG, "
                "JPEG, BMP, WebP or TIFF) or a PDF file (its first 20 pages), and prints each "
                "packet found once, as the one line of compact JSON its packet file holds; "
                "control and format characters of its fields (direction overrides) are written "
                "as JSON escapes (\\u202e), which read back as the same packet. QR codes that "
                "hold no packet are passed over. Standard error says, for each FILE, how many QR "
                "codes were read and how many of them were packets. Needs no password. \"-\" "
                "reads standard input.\n\n"
                "A file is refused when it is larger than 64 MiB, its image larger than 50 "
                "megapixels or a JPEG of more than 100 scans, and when it is damaged; a PDF stops "
                "after 5 seconds of rendering, and a file still being read after 8 seconds is "
                "given up. Each file is decoded in a confined process of its own. When nothing "
                "is found, photograph the whole QR code with its white margin, in even light and "
                "sharp focus.\n\n"
                "Exit status 0 when at least one packet was found, 1 when none was, 2 when a "
                "FILE could not be read.\n"),
            {},
            Inputs::many,
            false,
            runScan};
}

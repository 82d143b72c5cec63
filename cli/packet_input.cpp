/*
 * Turns one input, a file or standard input, into a list of packets and lets a caller pick one.
 * The bytes are read once and then sorted by content: an image or a PDF goes to the QR reader,
 * anything else to the import's text reader, with the whole text tried as a single packet when
 * that finds none. Input that cannot be read or holds no packet ends in a usage error. Lines that
 * look like packets but do not read are recorded with the result, and the caller decides whether
 * to print them.
 */
#include "cli/packet_input.h"

#include "cli/cli_decoding.h"

#include "cli/cli_error.h"
#include "cli/console.h"
#include "scan/packets_in_image.h"
#include "storage/file_layer.h"
#include "storage/file_name_bytes.h"
#include "storage/packet_import.h"
#include "vault/packet_strings.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString standardInputName = QStringLiteral("standard input");

QString tooLarge(const QString& source) {
    return QStringLiteral("%1 is larger than the %2 bytes a backup of 100000 packets takes")
        .arg(source)
        .arg(maxImportFileBytes);
}

// Up to the first end of input. On a terminal that is the first Ctrl+D: Qt's reader would go on
// reading after it. The descriptor is read directly, so that the password typed after the
// packet does not sit in a stream buffer.
QByteArray readStandardInput() {
    if (stdinIsTerminal())
        writeErr(QStringLiteral("Paste the packet text, then press Ctrl+D on a new line.\n"));
    QByteArray bytes;
    char chunk[4096];
    while (true) {
        const ssize_t count = ::read(STDIN_FILENO, chunk, sizeof chunk);
        // A signal can interrupt the read before any byte arrives; that is no failure, so the read
        // is repeated.
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            throw usageError(
                QStringLiteral("cannot read %1: %2")
                    .arg(standardInputName, QString::fromLocal8Bit(std::strerror(errno))));
        if (count == 0)
            return bytes;
        // Checked before the append, so the buffer never grows past the bound. Input of exactly
        // maxImportFileBytes is still accepted.
        if (bytes.size() + count > maxImportFileBytes)
            throw usageError(tooLarge(standardInputName));
        bytes.append(chunk, count);
    }
}

// stat follows links, so a link to a folder counts as a folder. A path that cannot be examined
// gives false and goes on to the file reader, which meets the problem itself.
bool isFolder(const QString& path) {
    struct stat info {};
    return ::stat(fileNameBytes(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// As the app reads an import file: a FIFO without a writer or a device would block or never end.
QByteArray readFile(const QString& path) {
    // Tested first so that the user reads that the path is a folder, rather than a general read
    // error.
    if (isFolder(path))
        throw usageError(QStringLiteral("%1 is a folder, not a file").arg(path));
    try {
        return readImportFile(path);
    } catch (const FileError& error) {
        throw usageError(QString::fromUtf8(error.what()));
    }
}

// Removes the UTF-8 mark only at the very start; the same three bytes further on are left as they
// are.
QByteArray withoutByteOrderMark(const QByteArray& bytes) {
    static const QByteArray byteOrderMark("\xEF\xBB\xBF");
    return bytes.startsWith(byteOrderMark) ? bytes.mid(byteOrderMark.size()) : bytes;
}

// Expects a line already trimmed, and compares case. It looks at the start only, so a cut-off
// packet still counts and can be reported.
bool looksLikePacketLine(const QString& line) {
    return line.startsWith(QLatin1Char('{')) || line.startsWith(QLatin1String("QMv1:")) ||
           line.startsWith(QLatin1String("QMv2:"));
}

// Reads each line that starts like a packet on its own, through the import's own reader.
QList<int> unreadableLines(const QByteArray& bytes) {
    QList<int> damaged;
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = QString::fromUtf8(lines[i]).trimmed();
        if (looksLikePacketLine(line) && parseImportBytes(lines[i]).packets.size() != 1)
            damaged.append(static_cast<int>(i + 1));
    }
    return damaged;
}

// Turns the format error into an empty result, so that the caller can end with its own message
// that names the input.
std::optional<SeedPacket> wholeTextAsPacketString(const QByteArray& bytes) {
    try {
        return parsePacketString(QString::fromUtf8(bytes));
    } catch (const PacketFormatError&) {
        return std::nullopt;
    }
}

// The packets in the QR codes of an image or a PDF.
InputPackets packetsInImage(const QByteArray& bytes, const QString& sourceName) {
    QList<FoundPacket> found;
    try {
        found = findPacketsInImage(bytes, cliDecoding()).packets;
    } catch (const ImageScanError& error) {
        throw usageError(QStringLiteral("%1: %2").arg(sourceName, QString::fromUtf8(error.what())));
    }
    if (found.isEmpty())
        throw usageError(QStringLiteral("no packet found in the QR codes of %1; %2")
                             .arg(sourceName, scanAdvice));
    // damagedLines stays empty, since an image has no text lines to number.
    InputPackets result;
    result.sourceName = sourceName;
    for (const FoundPacket& packet : found)
        result.packets.append(packet.packet);
    return result;
}

QString idList(const QList<SeedPacket>& packets) {
    QString list;
    for (const SeedPacket& packet : packets)
        list += QStringLiteral("\n  ") + packetTitle(packet);
    return list;
}
} // namespace

// The header declares this extern, and that declaration must be seen here: a const at namespace
// scope would otherwise be local to this file and other users would fail to link.
const QString scanAdvice = QStringLiteral(
    "photograph the whole QR code, with its white margin, in even light and sharp focus");

// No argument and "-" mean the same. A file really named "-" can be given as "./-".
bool readsStandardInput(const std::optional<QString>& input) {
    return !input || *input == QLatin1String("-");
}

QByteArray readInputBytes(const std::optional<QString>& input) {
    return readsStandardInput(input) ? readStandardInput() : readFile(*input);
}

QString inputName(const std::optional<QString>& input) {
    return readsStandardInput(input) ? standardInputName : *input;
}

InputPackets readInputPackets(const std::optional<QString>& input) {
    // Standard input cannot be read twice, so the kind of input is decided from these bytes and
    // not by opening the source again.
    const QByteArray read = readInputBytes(input);
    if (isImageOrPdf(read))
        return packetsInImage(read, inputName(input));
    const QByteArray bytes = withoutByteOrderMark(read);
    InputPackets result;
    result.sourceName = inputName(input);
    const ParsedImport parsed = parseImportBytes(bytes);
    result.packets = parsed.packets;
    // Lines are tried one by one only after the text as a whole gave an error. A packet written
    // over several lines may begin with a lone "{", which would wrongly be reported as damaged if
    // this ran every time.
    if (parsed.wholeTextError)
        result.damagedLines = unreadableLines(bytes);
    if (result.packets.isEmpty()) {
        if (std::optional<SeedPacket> packet = wholeTextAsPacketString(bytes)) {
            result.packets.append(std::move(*packet));
            // The lines that failed alone were pieces of the one packet just read, so warning
            // about them would be false.
            result.damagedLines.clear();
        }
    }
    if (result.packets.isEmpty())
        throw usageError(bytes.trimmed().isEmpty()
                             ? QStringLiteral("%1 is empty").arg(result.sourceName)
                             : QStringLiteral("no packet found in %1").arg(result.sourceName));
    return result;
}

// The result refers into the input's list, so the input must outlive it. A given Id has to match
// exactly even when there is only one packet; if several packets share the Id, the first is
// returned.
const SeedPacket& choosePacket(const InputPackets& input, const std::optional<QString>& id) {
    if (!id) {
        if (input.packets.size() == 1)
            return input.packets.first();
        throw usageError(QStringLiteral("%1 holds %2 packets; choose one with --id:%3")
                             .arg(input.sourceName, QString::number(input.packets.size()),
                                  idList(input.packets)));
    }
    for (const SeedPacket& packet : input.packets) {
        if (packet.id == *id)
            return packet;
    }
    throw usageError(QStringLiteral("no packet in %1 has the Id %2; its packets are:%3")
                         .arg(input.sourceName, displayText(*id), idList(input.packets)));
}

QString packetTitle(const SeedPacket& packet) {
    const QString label =
        packet.label.isEmpty() ? QStringLiteral("(no label)") : displayText(packet.label);
    return QStringLiteral("%1 (%2)").arg(label, displayText(packet.id));
}

void warnAboutDamagedLines(const InputPackets& input) {
    for (const int line : input.damagedLines)
        writeErr(QStringLiteral("warning: line %1 of %2 starts like a packet but cannot be read\n")
                     .arg(QString::number(line), input.sourceName));
}

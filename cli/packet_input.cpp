#include "cli/packet_input.h"

#include "cli/cli_error.h"
#include "cli/console.h"
#include "storage/packet_import.h"
#include "vault/packet_strings.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {
const QString standardInputName = QStringLiteral("standard input");

QByteArray readBytes(const std::optional<QString>& input) {
    QFile file;
    if (readsStandardInput(input)) {
        if (stdinIsTerminal())
            writeErr(QStringLiteral("Paste the packet text, then press Ctrl+D on a new line.\n"));
        // By descriptor, not through the C library's stream: after the packet, the password
        // may follow on the same terminal and must not sit in a stream buffer.
        file.open(STDIN_FILENO, QIODevice::ReadOnly);
    } else {
        if (QFileInfo(*input).isDir())
            throw usageError(QStringLiteral("%1 is a folder, not a file").arg(*input));
        file.setFileName(*input);
        if (!file.open(QIODevice::ReadOnly))
            throw usageError(QStringLiteral("cannot read %1: %2").arg(*input, file.errorString()));
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw usageError(QStringLiteral("cannot read %1: %2")
                             .arg(input.value_or(standardInputName), file.errorString()));
    return bytes;
}

QByteArray withoutByteOrderMark(const QByteArray& bytes) {
    static const QByteArray byteOrderMark("\xEF\xBB\xBF");
    return bytes.startsWith(byteOrderMark) ? bytes.mid(byteOrderMark.size()) : bytes;
}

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

std::optional<SeedPacket> wholeTextAsPacketString(const QByteArray& bytes) {
    try {
        return parsePacketString(QString::fromUtf8(bytes));
    } catch (const PacketFormatError&) {
        return std::nullopt;
    }
}

QString idList(const QList<SeedPacket>& packets) {
    QString list;
    for (const SeedPacket& packet : packets)
        list += QStringLiteral("\n  ") + packetTitle(packet);
    return list;
}
} // namespace

bool readsStandardInput(const std::optional<QString>& input) {
    return !input || *input == QLatin1String("-");
}

InputPackets readInputPackets(const std::optional<QString>& input) {
    const QByteArray bytes = withoutByteOrderMark(readBytes(input));
    InputPackets result;
    result.sourceName = readsStandardInput(input) ? standardInputName : *input;
    const ParsedImport parsed = parseImportBytes(bytes);
    result.packets = parsed.packets;
    if (parsed.wholeTextError)
        result.damagedLines = unreadableLines(bytes);
    if (result.packets.isEmpty()) {
        if (std::optional<SeedPacket> packet = wholeTextAsPacketString(bytes)) {
            result.packets.append(std::move(*packet));
            result.damagedLines.clear();
        }
    }
    if (result.packets.isEmpty())
        throw usageError(bytes.trimmed().isEmpty()
                             ? QStringLiteral("%1 is empty").arg(result.sourceName)
                             : QStringLiteral("no packet found in %1").arg(result.sourceName));
    return result;
}

const SeedPacket& choosePacket(const InputPackets& input, const std::optional<QString>& id) {
    if (!id) {
        if (input.packets.size() == 1)
            return input.packets.first();
        throw usageError(QStringLiteral("%1 holds %2 packets; choose one with --id:%3")
                             .arg(input.sourceName)
                             .arg(input.packets.size())
                             .arg(idList(input.packets)));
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
                     .arg(line)
                     .arg(input.sourceName));
}

// The reading half of the import, apart from the saving so that the parse fuzzer's coverage
// measures the code it can reach.
#include "storage/packet_import.h"

#include "storage/packet_object.h"
#include "vault/packet_strings.h"

namespace {
// fromUtf8 drops a leading byte-order mark and turns malformed sequences into U+FFFD.
QString decodeTolerantly(const QByteArray& bytes) {
    return QString::fromUtf8(bytes).trimmed();
}

// Throws when the text is not one JSON value, or is an array with an element that is not a
// packet. Any other JSON value gives no packets.
QList<SeedPacket> packetsFromWholeText(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    const nlohmann::json value = nlohmann::json::parse(utf8.begin(), utf8.end());
    QList<SeedPacket> packets;
    if (value.is_object()) {
        packets.append(packetFromMap(value));
    } else if (value.is_array()) {
        for (const nlohmann::json& element : value) {
            if (!element.is_object())
                throw PacketFormatError("array element is not a JSON object");
            packets.append(packetFromMap(element));
        }
    }
    return packets;
}

std::optional<SeedPacket> packetFromLine(const QString& line) {
    try {
        if (line.startsWith(QLatin1String("QMv1:")) || line.startsWith(QLatin1String("QMv2:")))
            return parsePacketString(line);
        if (line.startsWith(QLatin1Char('{')))
            return packetFromJsonBytes(line.toUtf8());
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

QList<SeedPacket> packetsFromLines(const QString& text) {
    QList<SeedPacket> packets;
    for (const QString& rawLine : text.split(QLatin1Char('\n'))) {
        if (std::optional<SeedPacket> packet = packetFromLine(rawLine.trimmed()))
            packets.append(std::move(*packet));
    }
    return packets;
}
} // namespace

ParsedImport parseImportBytes(const QByteArray& bytes) {
    const QString text = decodeTolerantly(bytes);
    ParsedImport parsed;
    try {
        parsed.packets = packetsFromWholeText(text);
    } catch (const std::exception& error) {
        parsed.wholeTextError = describeImportError(error);
        parsed.packets = packetsFromLines(text);
    }
    return parsed;
}

QString describeImportError(const std::exception& error) {
    if (const auto* syntax = dynamic_cast<const nlohmann::json::parse_error*>(&error))
        return QString::fromStdString(describeJsonSyntaxError(*syntax));
    if (dynamic_cast<const nlohmann::json::exception*>(&error))
        return QStringLiteral("Invalid JSON: number out of range");
    return QString::fromUtf8(error.what());
}

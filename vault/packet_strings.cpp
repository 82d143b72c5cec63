/*
 * Reads a SeedPacket from pasted or scanned text. parsePacketString tells the accepted forms apart
 * by their first characters, unwraps a legacy string to its JSON, and hands the parsed object to
 * packetFromMap. Parser errors are replaced by messages that do not repeat the input.
 */
#include "vault/packet_strings.h"

#include "vault/base64.h"
#include "vault/utf8.h"

InvalidPayloadError::InvalidPayloadError()
    : PacketFormatError("Payload QR invalide") {}

namespace {
// Spaces inside the text stay, because they may belong to JSON string values; trimming the ends
// lets the prefix tests see the first real character.
QString withoutLineBreaks(const QString& text) {
    QString result = text;
    result.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return result.trimmed();
}

QString withoutWhitespace(QStringView text) {
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (!c.isSpace())
            result += c;
    }
    return result;
}

// The JSON text carried after a legacy prefix.
QString legacyJsonText(QStringView encoded) {
    const auto bytes = decodeBase64(withoutWhitespace(encoded));
    if (!bytes)
        throw PacketFormatError("Invalid Base64url in packet string");
    auto text = decodeUtf8Strict(*bytes);
    if (!text)
        throw PacketFormatError("Invalid UTF-8 in packet string");
    return *text;
}

nlohmann::json parseJson(const QString& text) {
    try {
        // The parser gets UTF-8, so an error position counts bytes of the text without its line
        // breaks, not characters. parse_error derives from json::exception and has to be caught
        // first.
        return nlohmann::json::parse(text.toStdString());
    } catch (const nlohmann::json::parse_error& error) {
        throw PacketFormatError(describeJsonSyntaxError(error));
    } catch (const nlohmann::json::exception&) {
        // A number beyond every numeric type; the parser's message would quote the text.
        throw PacketFormatError("Invalid JSON: number out of range");
    }
}
} // namespace

SeedPacket parsePacketString(const QString& text) {
    const QString cleaned = withoutLineBreaks(text);
    QString jsonText;
    // Both prefixes are five characters long, so one mid(5) serves either.
    if (cleaned.startsWith(QLatin1String("QMv1:")) || cleaned.startsWith(QLatin1String("QMv2:")))
        jsonText = legacyJsonText(QStringView(cleaned).mid(5));
    else if (cleaned.startsWith(QLatin1Char('{')))
        jsonText = cleaned;
    else
        throw InvalidPayloadError();
    const nlohmann::json value = parseJson(jsonText);
    // A legacy string can decode to any JSON value, such as an array, so the type is checked
    // before packetFromMap.
    if (!value.is_object())
        throw PacketFormatError("Packet JSON is not an object");
    return packetFromMap(value);
}

std::string describeJsonSyntaxError(const nlohmann::json::parse_error& error) {
    return "Invalid JSON at byte " + std::to_string(error.byte);
}

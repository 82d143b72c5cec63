#include "vault/seed_packet.h"

#include "vault/secure_random.h"

#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <limits>

namespace {
using Json = nlohmann::json;

std::string toLowerAscii(std::string text, std::size_t count) {
    for (std::size_t i = 0; i < std::min(count, text.size()); ++i)
        text[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    return text;
}

// The value of the first of the three spellings (as written, first letter in lower case, all in
// lower case) that is present and not null.
const Json* findValue(const Json& object, const std::string& key) {
    for (const std::string& spelling :
         {key, toLowerAscii(key, 1), toLowerAscii(key, std::string::npos)}) {
        const auto it = object.find(spelling);
        if (it != object.end() && !it->is_null())
            return &*it;
    }
    return nullptr;
}

[[noreturn]] void throwWrongType(const char* key) {
    throw PacketFormatError(std::string("Wrong value type for key ") + key);
}

std::optional<QString> readText(const Json& object, const char* key) {
    const Json* value = findValue(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        throwWrongType(key);
    return QString::fromStdString(value->get_ref<const std::string&>());
}

QString readRequiredText(const Json& object, const char* key) {
    if (auto text = readText(object, key))
        return *text;
    throw MissingFieldError(std::string("Champ manquant : ") + key);
}

// Any JSON number; a fraction is dropped toward zero. Numbers outside the int range are
// refused rather than wrapped.
int readInteger(const Json& object, const char* key, int whenAbsent) {
    const Json* value = findValue(object, key);
    if (!value)
        return whenAbsent;
    if (!value->is_number())
        throwWrongType(key);
    // Every int is exact as a double, and nothing outside the int range rounds into it.
    const double truncated = std::trunc(value->get<double>());
    if (truncated < std::numeric_limits<int>::min() || truncated > std::numeric_limits<int>::max())
        throw PacketFormatError(std::string("Number out of range for key ") + key);
    return static_cast<int>(truncated);
}

// A clock that never gives the same microsecond twice in one run, so that the packets of one
// import that all lack an Id still get one each.
UtcMicros distinctNow() {
    static std::atomic<std::int64_t> last{0};
    std::int64_t previous = last.load();
    std::int64_t next = 0;
    do {
        next = std::max(systemUtcNow().time_since_epoch().count(), previous + 1);
    } while (!last.compare_exchange_weak(previous, next));
    return UtcMicros(std::chrono::microseconds(next));
}

QString importedIdDefault(UtcMicros now) {
    return QStringLiteral("imported-") + QString::number(now.time_since_epoch().count());
}

std::string dump(const SeedPacket& packet, int indent) {
    // ensure_ascii off: UTF-8 stays as it is, only what JSON requires is escaped.
    return packetToMap(packet).dump(indent, ' ', false);
}

bool isAsciiWordCharacter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
           u == u'_';
}

// The longest label part that leaves room, within the 255 bytes a file name may take, for the
// rest of the name, a copy suffix ("-999") and what the name of a writer's temporary file adds
// (21 bytes, maxTemporaryNameGrowth in storage/temporary_files.h).
constexpr qsizetype maxLabelPartLength = 255 - 35 - 4 - 21;
constexpr int maxCopy = 999;

QString labelPart(const QString& label) {
    QString part = label.toLower();
    for (QChar& c : part) {
        if (!isAsciiWordCharacter(c))
            c = QLatin1Char('_');
    }
    static const QRegularExpression underscoreRuns(QStringLiteral("_{2,}"));
    part.replace(underscoreRuns, QStringLiteral("_"));
    while (part.startsWith(QLatin1Char('_')))
        part.remove(0, 1);
    // Only ASCII is left, so a cut between characters is a cut between UTF-8 characters.
    part.truncate(maxLabelPartLength);
    while (part.endsWith(QLatin1Char('_')))
        part.chop(1);
    return part.isEmpty() ? QStringLiteral("seed") : part;
}

QString compactTimestamp(const QString& createdUtc) {
    QString stamp = createdUtc;
    stamp.remove(QLatin1Char('-')).remove(QLatin1Char(':'));
    static const QRegularExpression fraction(QStringLiteral("\\.[0-9]+Z?$"));
    stamp.remove(fraction);
    if (stamp.size() < 15)
        throw PacketFormatError("CreatedUtc too short for a file name");
    stamp.truncate(15);
    // An imported CreatedUtc is outside input: a "/" or ".." in it would steer the file out of
    // the packet folder.
    if (!std::all_of(stamp.cbegin(), stamp.cend(), isAsciiWordCharacter))
        throw PacketFormatError("CreatedUtc unusable in a file name");
    return stamp;
}

QString idPart(const QString& id) {
    QString part;
    for (const QChar c : id) {
        if (isAsciiWordCharacter(c))
            part += c;
    }
    return part.size() >= 8 ? part.left(8) : part.leftJustified(8, QLatin1Char('0'));
}

// `now` is asked only for a packet that lacks its CreatedUtc or Id: formatting a time for every
// packet read would cost a store scan more than the rest of the reading.
template <typename Now> SeedPacket readPacket(const nlohmann::json& object, Now&& now) {
    SeedPacket packet;
    packet.version = readInteger(object, "Version", 2);
    packet.algorithm = readText(object, "Algorithm").value_or(QStringLiteral("AES-256-GCM"));
    packet.kdf = readText(object, "Kdf").value_or(QStringLiteral("PBKDF2-SHA512"));
    packet.kdfIterations = readInteger(object, "KdfIterations", 600000);
    packet.salt = readRequiredText(object, "Salt");
    packet.nonce = readRequiredText(object, "Nonce");
    packet.tag = readRequiredText(object, "Tag");
    packet.ciphertext = readRequiredText(object, "Ciphertext");
    std::optional<QString> createdUtc = readText(object, "CreatedUtc");
    packet.createdUtc = createdUtc ? std::move(*createdUtc) : formatCreatedUtc(now());
    packet.label = readText(object, "Label").value_or(QString());
    std::optional<QString> id = readText(object, "Id");
    packet.id = id ? std::move(*id) : importedIdDefault(now());
    return packet;
}
} // namespace

SeedPacket packetFromMap(const nlohmann::json& object) {
    // One time for both defaults, taken at most once.
    std::optional<UtcMicros> now;
    return readPacket(object, [&now] {
        if (!now)
            now = distinctNow();
        return *now;
    });
}

SeedPacket packetFromMap(const nlohmann::json& object, UtcMicros now) {
    return readPacket(object, [now] { return now; });
}

bool takesTimeDefaults(const nlohmann::json& object) {
    return !findValue(object, "CreatedUtc") || !findValue(object, "Id");
}

nlohmann::ordered_json packetToMap(const SeedPacket& packet) {
    nlohmann::ordered_json map;
    map["Version"] = packet.version;
    map["Algorithm"] = packet.algorithm.toStdString();
    map["Kdf"] = packet.kdf.toStdString();
    map["KdfIterations"] = packet.kdfIterations;
    map["Salt"] = packet.salt.toStdString();
    map["Nonce"] = packet.nonce.toStdString();
    map["Tag"] = packet.tag.toStdString();
    map["Ciphertext"] = packet.ciphertext.toStdString();
    map["CreatedUtc"] = packet.createdUtc.toStdString();
    map["Label"] = packet.label.toStdString();
    map["Id"] = packet.id.toStdString();
    return map;
}

QString packetJsonText(const SeedPacket& packet) {
    return QString::fromStdString(dump(packet, -1));
}

QByteArray packetJsonUtf8(const SeedPacket& packet) {
    return QByteArray::fromStdString(dump(packet, -1));
}

QString packetJsonPretty(const SeedPacket& packet) {
    return QString::fromStdString(dump(packet, 2));
}

QString newPacketId() {
    QByteArray bytes = secureRandomBytes(16);
    bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    const QByteArray hex = bytes.toHex();
    return QString::fromLatin1(hex.mid(0, 8) + '-' + hex.mid(8, 4) + '-' + hex.mid(12, 4) + '-' +
                               hex.mid(16, 4) + '-' + hex.mid(20, 12));
}

QString packetFileName(const SeedPacket& packet, int copy) {
    if (copy < 1 || copy > maxCopy)
        throw PacketFormatError("No file name left: copies 1 to 999 are all taken");
    const QString suffix = copy == 1 ? QString() : QStringLiteral("-%1").arg(copy);
    return QStringLiteral("seed_%1_%2_%3%4.json")
        .arg(labelPart(packet.label), compactTimestamp(packet.createdUtc), idPart(packet.id),
             suffix);
}

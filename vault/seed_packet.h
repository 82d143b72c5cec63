#pragma once

#include "vault/utc_time.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>

// Copies of a seed whose label or date differ from the packet's own: every one of them decrypts
// to the same mnemonic, but none is written over another without the user's choice.
struct SeedVersion {
    QString label;
    QString createdUtc;
    QStringList locations; // the search paths that hold it, in search order
    QStringList files;

    bool operator==(const SeedVersion&) const = default;
};

// One encrypted mnemonic with everything needed to decrypt it except the password.
struct SeedPacket {
    int version = 2;
    QString algorithm = QStringLiteral("AES-256-GCM");
    QString kdf = QStringLiteral("PBKDF2-SHA512");
    int kdfIterations = 600000;
    QString salt;       // standard Base64
    QString nonce;      // standard Base64
    QString tag;        // standard Base64
    QString ciphertext; // standard Base64, tag not appended
    QString createdUtc; // 2025-03-14T09:26:53.589793Z
    QString label;
    QString id;

    // Run-time only, filled by the packet file store; never serialised.
    std::optional<QString> sourcePath;
    QStringList foundInPaths;
    // The paths of foundInPaths whose copy is not byte-identical to packetJsonText.
    QStringList differingInPaths;
    // The packet files that hold this seed, and those that hold another seed under the same Id
    // (a conflict: same Id, other sealed content), in the order found.
    QStringList seedFiles;
    QStringList conflictFiles;
    // The other versions of this seed among seedFiles, in the order found.
    QList<SeedVersion> otherVersions;

    bool operator==(const SeedPacket&) const = default;
};

// A packet JSON object or text that cannot be read as a packet: wrong value type, broken JSON,
// Base64 or UTF-8. Callers never show the message; they show their own translated text.
class PacketFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A required key (Salt, Nonce, Tag, Ciphertext) is absent: "Champ manquant : <Key>".
class MissingFieldError : public PacketFormatError {
public:
    using PacketFormatError::PacketFormatError;
};

// Lenient reader of a decoded JSON object (the caller rejects non-objects first). Each key is
// looked up as written, with a lower-case first letter, then all in lower case; absent optional
// keys take their defaults, those that depend on the time use `now` (without it, the current
// time, a microsecond later than the last such read's when that one was as late).
SeedPacket packetFromMap(const nlohmann::json& object);
SeedPacket packetFromMap(const nlohmann::json& object, UtcMicros now);
// True when the object lacks a CreatedUtc or an Id, so that each read of it takes the time and
// gives another packet.
bool takesTimeDefaults(const nlohmann::json& object);
// The eleven keys in their fixed order.
nlohmann::ordered_json packetToMap(const SeedPacket& packet);
// Compact JSON text: the one form files, backups, QR codes and sheets carry. UTF-8 is kept as
// is; only quotes, backslashes and control characters are escaped.
QString packetJsonText(const SeedPacket& packet);
// The same text as UTF-8, without a detour through UTF-16.
QByteArray packetJsonUtf8(const SeedPacket& packet);
// Two-space indented JSON text, same key order and escaping.
QString packetJsonPretty(const SeedPacket& packet);
// A fresh version-4 UUID from the secure random source.
QString newPacketId();
// "seed_<label>_<timestamp>_<id8>.json"; copies 2 to 999, for a packet whose own name is taken
// by another, end in "-<copy>.json". The label part is cut so that every such name, with what
// the name of its temporary file adds, fits in 255 bytes. Throws PacketFormatError for a CreatedUtc
// too short, or a copy number outside 1 to 999.
QString packetFileName(const SeedPacket& packet, int copy = 1);

#pragma once

#include <QString>

#include <optional>

struct SeedPacket;

// What the brute-force guard keeps a record for. A packet's Id is a label anyone can edit, so
// the record follows the sealed content, the bytes a password guess is tried against: an edited
// Id shares the record of the content it carries, and another content under the same Id has a
// record of its own.
struct GuardTarget {
    QString id;
    // The lower-case hex SHA-256 of the sealed content (sealedContentDigest); nothing for a
    // packet whose Base64 does not decode, which is then guarded by its Id alone.
    std::optional<QString> content;
};

// SHA-256 over the decoded Salt, Nonce, Ciphertext and Tag, each preceded by its length as
// 8 bytes big-endian, so that bytes moved from one field to the next give another digest; as
// lower-case hex. Nothing when one of the four is not Base64.
std::optional<QString> sealedContentDigest(const SeedPacket& packet);

GuardTarget guardTargetOf(const SeedPacket& packet);

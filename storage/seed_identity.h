#pragma once

#include "vault/seed_packet.h"

#include <QByteArray>
#include <QHashFunctions>
#include <QString>

// One sealed field of a packet as bytes: Base64 texts that spell the same bytes (the standard
// and the URL-safe alphabets) are one field. A text that is no Base64 cannot be decrypted; it
// is kept as it is and equals only the same text.
struct SealedField {
    bool base64 = true;
    QByteArray bytes;

    bool operator==(const SealedField&) const = default;
};

// What makes two packets copies of one seed: the same Id and every field that decryption depends
// on (Version, Algorithm, Kdf, KdfIterations, Salt, Nonce, Ciphertext, Tag). A copy whose label or
// date differ is still the seed; anything else under the same Id is another seed, a conflict
// that is never merged, overwritten or deleted with it.
struct SeedIdentity {
    QString id;
    int version = 0;
    QString algorithm;
    QString kdf;
    int kdfIterations = 0;
    SealedField salt;
    SealedField nonce;
    SealedField ciphertext;
    SealedField tag;

    bool operator==(const SeedIdentity&) const = default;
};

// The eleven fields of a copy, Base64 compared as bytes: two copies with equal identities differ
// at most in their formatting, so that one may be written over the other.
struct CopyIdentity {
    SeedIdentity seed;
    QString label;
    QString createdUtc;

    bool operator==(const CopyIdentity&) const = default;
};

SeedIdentity seedIdentity(const SeedPacket& packet);
CopyIdentity copyIdentity(const SeedPacket& packet);
bool sameSeed(const SeedPacket& a, const SeedPacket& b);
// The same seed with the same label and date: the two texts differ at most in formatting.
bool sameCopy(const SeedPacket& a, const SeedPacket& b);

// The packet with its sealed fields in standard Base64, the spelling every file we write carries.
SeedPacket withStandardBase64(SeedPacket packet);
// The bytes every file of the packet holds: its compact JSON in standard Base64.
QByteArray canonicalPacketBytes(const SeedPacket& packet);

size_t qHash(const SeedIdentity& identity, size_t seed = 0) noexcept;
size_t qHash(const CopyIdentity& identity, size_t seed = 0) noexcept;

#pragma once

#include "vault/seed_packet.h"

#include <QHashFunctions>
#include <QString>

// What makes two packets copies of one seed: the same Id and the same sealed content (Salt,
// Nonce, Ciphertext, Tag). A copy may differ in its label, date or layout and still be the seed;
// the same Id over other sealed content is another seed, a conflict that is never merged,
// overwritten or deleted with it.
struct SeedIdentity {
    QString id;
    QString salt;
    QString nonce;
    QString ciphertext;
    QString tag;

    bool operator==(const SeedIdentity&) const = default;
};

SeedIdentity seedIdentity(const SeedPacket& packet);
bool sameSeed(const SeedPacket& a, const SeedPacket& b);

size_t qHash(const SeedIdentity& identity, size_t seed = 0) noexcept;

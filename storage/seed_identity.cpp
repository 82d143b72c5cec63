#include "storage/seed_identity.h"

SeedIdentity seedIdentity(const SeedPacket& packet) {
    return {packet.id, packet.salt, packet.nonce, packet.ciphertext, packet.tag};
}

bool sameSeed(const SeedPacket& a, const SeedPacket& b) {
    return a.id == b.id && a.salt == b.salt && a.nonce == b.nonce && a.ciphertext == b.ciphertext &&
           a.tag == b.tag;
}

size_t qHash(const SeedIdentity& identity, size_t seed) noexcept {
    // The Id and the salt tell seeds apart already; the rest only settles the equality.
    return qHashMulti(seed, identity.id, identity.salt);
}

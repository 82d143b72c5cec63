/*
 * Compares packets by the bytes their sealed fields decode to, with copyIdentity building on
 * seedIdentity and the comparisons and hashes on both, while canonicalPacketBytes respells those
 * fields so that the spelling read never reaches a written file.
 */
#include "storage/seed_identity.h"

#include "vault/base64.h"

namespace {
SealedField sealedField(const QString& text) {
    if (const std::optional<QByteArray> bytes = decodeBase64(text))
        return {true, *bytes};
    // The flag keeps undecodable text apart from a Base64 field whose bytes happen to equal it.
    return {false, text.toUtf8()};
}

void standardise(QString& text) {
    if (const std::optional<QByteArray> bytes = decodeBase64(text))
        text = encodeBase64(*bytes);
}
} // namespace

SeedIdentity seedIdentity(const SeedPacket& packet) {
    return {packet.id,
            packet.version,
            packet.algorithm,
            packet.kdf,
            packet.kdfIterations,
            sealedField(packet.salt),
            sealedField(packet.nonce),
            sealedField(packet.ciphertext),
            sealedField(packet.tag)};
}

CopyIdentity copyIdentity(const SeedPacket& packet) {
    return {seedIdentity(packet), packet.label, packet.createdUtc};
}

bool sameSeed(const SeedPacket& a, const SeedPacket& b) {
    // Comparing the Ids first spares decoding eight fields when they differ.
    return a.id == b.id && seedIdentity(a) == seedIdentity(b);
}

bool sameCopy(const SeedPacket& a, const SeedPacket& b) {
    return a.label == b.label && a.createdUtc == b.createdUtc && sameSeed(a, b);
}

SeedPacket withStandardBase64(SeedPacket packet) {
    standardise(packet.salt);
    standardise(packet.nonce);
    standardise(packet.ciphertext);
    standardise(packet.tag);
    return packet;
}

QByteArray canonicalPacketBytes(const SeedPacket& packet) {
    return packetJsonUtf8(withStandardBase64(packet));
}

size_t qHash(const SeedIdentity& identity, size_t seed) noexcept {
    // The Id and the salt tell seeds apart already; the rest only settles the equality.
    return qHashMulti(seed, identity.id, identity.salt.bytes);
}

size_t qHash(const CopyIdentity& identity, size_t seed) noexcept {
    // The label is left out: copies differing only there share a hash, and operator== separates
    // them.
    return qHashMulti(seed, identity.seed, identity.createdUtc);
}

/*
 * Builds the brute-force guard's target from a packet: its Id plus a digest of the four decoded
 * sealed fields.
 */
#include "vault/guard_target.h"

#include "vault/base64.h"
#include "vault/seed_packet.h"
#include "vault/sha256.h"

#include <QtEndian>

std::optional<QString> sealedContentDigest(const SeedPacket& packet) {
    QByteArray framed;
    for (const QString* field : {&packet.salt, &packet.nonce, &packet.ciphertext, &packet.tag}) {
        const std::optional<QByteArray> bytes = decodeBase64(*field);
        if (!bytes)
            return std::nullopt;
        // A fixed byte order gives the same digest on every machine; a 12-byte field is preceded
        // by seven zero bytes and 0x0c.
        const quint64 length = qToBigEndian(static_cast<quint64>(bytes->size()));
        framed.append(reinterpret_cast<const char*>(&length), sizeof length);
        framed.append(*bytes);
    }
    return QString::fromLatin1(sha256(framed).toHex());
}

GuardTarget guardTargetOf(const SeedPacket& packet) {
    return {packet.id, sealedContentDigest(packet)};
}

/*
 * Builds made-up packets: each cipher field is random bytes in Base64, while creation time and
 * label follow from the index.
 */
#pragma once

// Packets with random cipher fields of a 24-word mnemonic's sizes, for the store benchmarks.
#include "vault/seed_packet.h"

#include <QDateTime>
#include <QRandomGenerator>

// The byte count must be a multiple of 4, as the buffer is filled in 32-bit words: 152 bytes take
// 38.
inline QString randomBase64(int bytes) {
    QByteArray raw(bytes, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(raw.data()), bytes / 4);
    return QString::fromLatin1(raw.toBase64());
}

inline SeedPacket fakePacket(int index) {
    SeedPacket packet;
    packet.salt = randomBase64(16);
    packet.nonce = randomBase64(12);
    packet.tag = randomBase64(16);
    packet.ciphertext = randomBase64(152);
    // Creation times lie 61 seconds apart, so index 2 comes 122 seconds after index 0.
    packet.createdUtc = QDateTime::fromSecsSinceEpoch(1700000000 + index * 61, Qt::UTC)
                            .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz123Z"));
    packet.label = QStringLiteral("Wallet %1").arg(index);
    packet.id = newPacketId();
    return packet;
}

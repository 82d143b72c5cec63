#pragma once

#include "vault/seed_packet.h"

// A packet with short sealed fields ("salt", "nonce", "ct", "tag") and every other field set.
inline SeedPacket samplePacket() {
    SeedPacket packet;
    packet.kdfIterations = 1000;
    packet.salt = QStringLiteral("c2FsdA==");
    packet.nonce = QStringLiteral("bm9uY2U=");
    packet.tag = QStringLiteral("dGFn");
    packet.ciphertext = QStringLiteral("Y3Q=");
    packet.createdUtc = QStringLiteral("2025-03-14T09:26:53.589793Z");
    packet.label = QStringLiteral("My Ledger #1");
    packet.id = QStringLiteral("3f2a9c1e-0000-4000-8000-000000000000");
    return packet;
}

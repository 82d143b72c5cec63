#pragma once

#include "vault/secret_bytes.h"
#include "vault/seed_packet.h"
#include "vault/utc_time.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

#include <stdexcept>

// Every decryption failure: wrong password, altered or damaged packet. The causes are not told
// apart; the caller treats them all as a wrong password.
class DecryptError : public std::runtime_error {
public:
    DecryptError();
};

// PBKDF2-HMAC-SHA-512 of the UTF-8 password (exactly as typed) over the salt: 32 bytes.
SecretBytes deriveKey(const QString& password, QByteArrayView salt, int iterations);

struct EncryptOptions {
    int iterations = 600000;
    // Read once the key is derived, for CreatedUtc.
    UtcClock clock = systemUtcNow;
};

// Builds a new packet: fresh salt, nonce and Id. Runs on the calling thread; throws
// std::runtime_error when the random source or the library fails.
SeedPacket encryptSeedNow(const QString& mnemonic, const QString& password, const QString& label,
                          const EncryptOptions& options = {});
// The mnemonic, decrypted with the packet's iteration count whatever its Version, Algorithm
// and Kdf say. Runs on the calling thread; throws DecryptError for every failure.
QString decryptPacketNow(const SeedPacket& packet, const QString& password);

// The same two operations, each on a worker thread of its own.
QFuture<SeedPacket> encryptSeed(const QString& mnemonic, const QString& password,
                                const QString& label);
QFuture<QString> decryptPacket(const SeedPacket& packet, const QString& password);

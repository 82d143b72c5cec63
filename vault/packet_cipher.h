#pragma once

#include "vault/pbkdf2.h"
#include "vault/secret_bytes.h"
#include "vault/seed_packet.h"
#include "vault/utc_time.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

#include <stdexcept>
#include <stop_token>

// Every decryption failure: wrong password, altered or damaged packet. The causes are not told
// apart; the caller treats them all as a wrong password.
class DecryptError : public std::runtime_error {
public:
    DecryptError();
};

// PBKDF2-HMAC-SHA-512 of the UTF-8 password (exactly as typed) over the salt: 32 bytes. Throws
// DerivationCancelled soon after `stop` is triggered.
SecretBytes deriveKey(const QString& password, QByteArrayView salt, int iterations,
                      const std::stop_token& stop = {});

struct EncryptOptions {
    int iterations = 600000;
    // Read once the key is derived, for CreatedUtc.
    UtcClock clock = systemUtcNow;
};

// Builds a new packet: fresh salt, nonce and Id. Runs on the calling thread; throws
// std::runtime_error when the random source or the library fails, and DerivationCancelled
// (which is no failure) once `stop` is triggered.
SeedPacket encryptSeedNow(const QString& mnemonic, const QString& password, const QString& label,
                          const EncryptOptions& options = {}, const std::stop_token& stop = {});
// The mnemonic, decrypted with the packet's iteration count whatever its Version, Algorithm
// and Kdf say. Runs on the calling thread; throws DecryptError for every failure, and
// DerivationCancelled (which is no failure) once `stop` is triggered.
QString decryptPacketNow(const SeedPacket& packet, const QString& password,
                         const std::stop_token& stop = {});

// Whether the password opens the packet by the same test as decryptPacketNow, without ever
// turning the plaintext into text: it stays in a buffer that is wiped before the answer.
// Throws DerivationCancelled (which is no failure) once `stop` is triggered.
bool packetOpensNow(const SeedPacket& packet, const QString& password,
                    const std::stop_token& stop = {});

// The same two operations, each on a worker thread of its own. A packet with a huge iteration
// count keeps a core busy for hours: whoever drops the answer triggers `stop`.
QFuture<SeedPacket> encryptSeed(const QString& mnemonic, const QString& password,
                                const QString& label, std::stop_token stop = {});
QFuture<QString> decryptPacket(const SeedPacket& packet, const QString& password,
                               std::stop_token stop = {});

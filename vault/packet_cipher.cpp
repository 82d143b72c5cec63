/*
 * Seals a mnemonic into a SeedPacket under a password and opens such packets again, using PBKDF2
 * for the key and AES-GCM for the data. Both ways of opening go through openOrThrow, where the GCM
 * tag decides whether the password fits. Failures to open end as DecryptError or false, while
 * DerivationCancelled passes through unchanged. The QFuture versions run the same blocking
 * functions on a worker.
 */
#include "vault/packet_cipher.h"

#include "vault/aes_gcm.h"
#include "vault/base64.h"
#include "vault/pbkdf2.h"
#include "vault/run_on_worker.h"
#include "vault/secure_random.h"
#include "vault/utf8.h"

namespace {
constexpr int keyLength = 32;
constexpr int saltLength = 16;
constexpr int nonceLength = 12;

QByteArray decodeField(const QString& field) {
    auto bytes = decodeBase64(field);
    if (!bytes)
        throw DecryptError();
    return *bytes;
}

// The plaintext once the tag verifies; throws DecryptError otherwise.
SecretBytes openOrThrow(const SeedPacket& packet, const QString& password,
                        const std::stop_token& stop) {
    // All four fields are decoded before the key is derived, so malformed Base64 fails at once
    // instead of after a long derivation.
    const QByteArray salt = decodeField(packet.salt);
    const QByteArray nonce = decodeField(packet.nonce);
    const QByteArray tag = decodeField(packet.tag);
    const QByteArray ciphertext = decodeField(packet.ciphertext);
    // The count comes from the packet itself; one below 1 makes the derivation throw
    // std::invalid_argument, which the callers turn into their own failure result.
    const SecretBytes key = deriveKey(password, salt, packet.kdfIterations, stop);
    auto plaintext = aesGcmDecrypt(key, nonce, ciphertext, tag);
    if (!plaintext)
        throw DecryptError();
    return std::move(*plaintext);
}

QString decryptOrThrow(const SeedPacket& packet, const QString& password,
                       const std::stop_token& stop) {
    const SecretBytes plaintext = openOrThrow(packet, password, stop);
    // A verified tag proves the bytes are unaltered, not that they are text, so invalid UTF-8 is
    // refused here as well.
    auto mnemonic = decodeUtf8Strict(plaintext.view());
    if (!mnemonic)
        throw DecryptError();
    return *mnemonic;
}
} // namespace

DecryptError::DecryptError()
    : std::runtime_error("Wrong password or damaged packet") {}

SecretBytes deriveKey(const QString& password, QByteArrayView salt, int iterations,
                      const std::stop_token& stop) {
    // The temporary holding the UTF-8 password lives until the whole call returns, so the view
    // into it stays valid. The 32 bytes fit in one 64-byte SHA-512 output block, so the iterations
    // are run through once.
    return pbkdf2HmacSha512(SecretBytes::utf8(password).view(), salt, iterations, keyLength, stop);
}

SeedPacket encryptSeedNow(const QString& mnemonic, const QString& password, const QString& label,
                          const EncryptOptions& options, const std::stop_token& stop) {
    // AES-GCM must not repeat a nonce under the same key; a fresh salt also gives each packet its
    // own key, even for a repeated password.
    const QByteArray salt = secureRandomBytes(saltLength);
    const QByteArray nonce = secureRandomBytes(nonceLength);
    const SecretBytes key = deriveKey(password, salt, options.iterations, stop);
    const SealedBytes sealed = aesGcmEncrypt(key, nonce, SecretBytes::utf8(mnemonic));
    SeedPacket packet;
    // Stored because opening has to derive the key with the same count.
    packet.kdfIterations = options.iterations;
    packet.salt = encodeBase64(salt);
    packet.nonce = encodeBase64(nonce);
    packet.tag = encodeBase64(sealed.tag);
    packet.ciphertext = encodeBase64(sealed.ciphertext);
    packet.createdUtc = formatCreatedUtc(options.clock());
    packet.label = label;
    packet.id = newPacketId();
    return packet;
}

QString decryptPacketNow(const SeedPacket& packet, const QString& password,
                         const std::stop_token& stop) {
    try {
        return decryptOrThrow(packet, password, stop);
    } catch (const DerivationCancelled&) {
        // Must come before the catch-all, which would otherwise report a cancelled derivation as a
        // wrong password.
        throw;
    } catch (...) {
        // Library, allocation and argument failures look the same as a wrong password.
        throw DecryptError();
    }
}

bool packetOpensNow(const SeedPacket& packet, const QString& password,
                    const std::stop_token& stop) {
    try {
        const SecretBytes plaintext = openOrThrow(packet, password, stop);
        return isStrictUtf8(plaintext.view());
    } catch (const DerivationCancelled&) {
        throw;
    } catch (...) {
        return false;
    }
}

QFuture<SeedPacket> encryptSeed(const QString& mnemonic, const QString& password,
                                const QString& label, std::stop_token stop) {
    // Captures copies, since the caller's references may be gone before the worker reads them.
    return runOnWorker([mnemonic, password, label, stop = std::move(stop)] {
        // The empty braces select the default EncryptOptions: 600000 iterations and the system
        // clock.
        return encryptSeedNow(mnemonic, password, label, {}, stop);
    });
}

QFuture<QString> decryptPacket(const SeedPacket& packet, const QString& password,
                               std::stop_token stop) {
    return runOnWorker([packet, password, stop = std::move(stop)] {
        return decryptPacketNow(packet, password, stop);
    });
}

// The application library's OpenSSL primitives: they come from their module, loaded on first
// use. The command-line tool and the logic tests link them directly.
#include "vault/aes_gcm.h"
#include "vault/constant_time.h"
#include "vault/crypto_module.h"
#include "vault/hash160.h"
#include "vault/hmac.h"
#include "vault/pbkdf2.h"
#include "vault/secp256k1_key.h"
#include "vault/secure_random.h"
#include "vault/sha256.h"

namespace {
// The static module object is built once, on the first call, even when several threads arrive
// together, and is shared by every forwarder below. A module that cannot be loaded makes
// functions() throw std::runtime_error, which passes through whichever primitive was called.
const CryptoModule::Functions& crypto() {
    static CryptoModule module;
    return module.functions();
}
} // namespace

SecretBytes pbkdf2HmacSha512(QByteArrayView password, QByteArrayView salt, int iterations,
                             std::size_t outputLength, const std::stop_token& stop) {
    return crypto().pbkdf2HmacSha512(password, salt, iterations, outputLength, stop);
}

SecretBytes pbkdf2HmacSha256(QByteArrayView password, QByteArrayView salt, int iterations,
                             std::size_t outputLength, const std::stop_token& stop) {
    return crypto().pbkdf2HmacSha256(password, salt, iterations, outputLength, stop);
}

SealedBytes aesGcmEncrypt(const SecretBytes& key, QByteArrayView nonce,
                          const SecretBytes& plaintext) {
    return crypto().aesGcmEncrypt(key, nonce, plaintext);
}

// An empty result is the module's verdict on the key, nonce or tag; a module that cannot be loaded
// throws instead, so callers can tell a failed decryption from missing cryptography.
std::optional<SecretBytes> aesGcmDecrypt(const SecretBytes& key, QByteArrayView nonce,
                                         QByteArrayView ciphertext, QByteArrayView tag) {
    return crypto().aesGcmDecrypt(key, nonce, ciphertext, tag);
}

QByteArray secureRandomBytes(int count) {
    return crypto().secureRandomBytes(count);
}

// Even this comparison needs the module, so it can throw although it only returns a bool.
bool sameBytesInConstantTime(QByteArrayView a, QByteArrayView b) {
    return crypto().sameBytesInConstantTime(a, b);
}

// The BIP39 checksum and the sealed content digest go through here, so either may be what first
// loads the module.
QByteArray sha256(QByteArrayView data) {
    return crypto().sha256(data);
}

SecretBytes hmacSha256(QByteArrayView key, QByteArrayView data) {
    return crypto().hmacSha256(key, data);
}

SecretBytes hmacSha512(QByteArrayView key, QByteArrayView data) {
    return crypto().hmacSha512(key, data);
}

QByteArray hash160(QByteArrayView data) {
    return crypto().hash160(data);
}

QByteArray compressedPublicKey(const SecretBytes& secretKey) {
    return crypto().compressedPublicKey(secretKey);
}

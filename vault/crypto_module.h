#pragma once

#include "platform/private_module.h"
#include "vault/aes_gcm.h"
#include "vault/secret_bytes.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstddef>
#include <optional>
#include <stop_token>

// The OpenSSL and secp256k1 primitives as their module has them: libcrypto and libsecp256k1 stay
// out of the start-up and are loaded with the module on the first derivation, seal, random draw,
// digest or public key.
class CryptoModule {
public:
    static constexpr const char* moduleFileName = "libquillmark_crypto.so";
    static constexpr const char* factoryName = "quillmark_crypto_functions";
    using Pbkdf2 = SecretBytes (*)(QByteArrayView password, QByteArrayView salt, int iterations,
                                   std::size_t outputLength, const std::stop_token& stop);
    struct Functions {
        Pbkdf2 pbkdf2HmacSha512;
        Pbkdf2 pbkdf2HmacSha256;
        SealedBytes (*aesGcmEncrypt)(const SecretBytes& key, QByteArrayView nonce,
                                     const SecretBytes& plaintext);
        std::optional<SecretBytes> (*aesGcmDecrypt)(const SecretBytes& key, QByteArrayView nonce,
                                                    QByteArrayView ciphertext, QByteArrayView tag);
        QByteArray (*secureRandomBytes)(int count);
        bool (*sameBytesInConstantTime)(QByteArrayView a, QByteArrayView b);
        QByteArray (*sha256)(QByteArrayView data);
        SecretBytes (*hmacSha256)(QByteArrayView key, QByteArrayView data);
        SecretBytes (*hmacSha512)(QByteArrayView key, QByteArrayView data);
        QByteArray (*hash160)(QByteArrayView data);
        QByteArray (*compressedPublicKey)(const SecretBytes& secretKey);
    };

    explicit CryptoModule(const QString& modulePath = privateModulePath(moduleFileName));

    // The module's functions; throws std::runtime_error when it cannot be loaded.
    const Functions& functions();

private:
    PrivateModule module_;
};

#include "vault/pbkdf2.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace {
SecretBytes pbkdf2(const EVP_MD* digest, QByteArrayView password, QByteArrayView salt,
                   int iterations, std::size_t outputLength) {
    if (iterations < 1 || outputLength < 1)
        throw std::invalid_argument("PBKDF2 needs at least one iteration and one output byte");
    SecretBytes output(outputLength);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()),
                          static_cast<int>(salt.size()), iterations, digest,
                          static_cast<int>(outputLength), output.data()) != 1)
        throw std::runtime_error("Key derivation failed");
    return output;
}
} // namespace

SecretBytes pbkdf2HmacSha512(QByteArrayView password, QByteArrayView salt, int iterations,
                             std::size_t outputLength) {
    return pbkdf2(EVP_sha512(), password, salt, iterations, outputLength);
}

SecretBytes pbkdf2HmacSha256(QByteArrayView password, QByteArrayView salt, int iterations,
                             std::size_t outputLength) {
    return pbkdf2(EVP_sha256(), password, salt, iterations, outputLength);
}

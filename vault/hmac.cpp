/*
 * Computes HMACs through one helper that takes the digest as a parameter; the two public functions
 * only choose SHA-256 or SHA-512.
 */
#include "vault/hmac.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

namespace {
SecretBytes hmacWith(const EVP_MD* digest, QByteArrayView key, QByteArrayView data) {
    // Sized from the digest, 32 or 64 bytes, and compared below with the length HMAC reports.
    SecretBytes mac(EVP_MD_get_size(digest));
    unsigned int length = 0;
    // OpenSSL frees and cleanses its own HMAC state before HMAC returns.
    if (!HMAC(digest, key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(data.data()),
              static_cast<std::size_t>(data.size()), mac.data(), &length) ||
        length != mac.size())
        throw std::runtime_error("HMAC failed");
    return mac;
}
} // namespace

SecretBytes hmacSha256(QByteArrayView key, QByteArrayView data) {
    return hmacWith(EVP_sha256(), key, data);
}

SecretBytes hmacSha512(QByteArrayView key, QByteArrayView data) {
    return hmacWith(EVP_sha512(), key, data);
}

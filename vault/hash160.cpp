/*
 * Hashes the input with SHA-256 and that result with RIPEMD-160, checking the status and length of
 * both steps before returning.
 */
#include "vault/hash160.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <array>
#include <stdexcept>

QByteArray hash160(QByteArrayView data) {
    std::array<unsigned char, 32> sha{};
    unsigned int length = 0;
    const bool hashed = EVP_Digest(data.data(), static_cast<std::size_t>(data.size()), sha.data(),
                                   &length, EVP_sha256(), nullptr) == 1 &&
                        length == sha.size();
    QByteArray digest(20, Qt::Uninitialized);
    const bool ripened =
        hashed &&
        EVP_Digest(sha.data(), sha.size(), reinterpret_cast<unsigned char*>(digest.data()), &length,
                   EVP_ripemd160(), nullptr) == 1 &&
        length == 20;
    // Wiped before the throw, so the intermediate hash is cleared on failure too.
    OPENSSL_cleanse(sha.data(), sha.size());
    // `hashed` tells which of the two steps failed.
    if (!ripened)
        throw std::runtime_error(hashed ? "RIPEMD-160 failed" : "SHA-256 failed");
    return digest;
}

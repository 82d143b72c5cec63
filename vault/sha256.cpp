/*
 * Hashes a byte view in a single OpenSSL call, and treats a failed call or a reported length other
 * than 32 as an error.
 */
#include "vault/sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

QByteArray sha256(QByteArrayView data) {
    QByteArray digest(32, Qt::Uninitialized);
    unsigned int length = 0;
    if (EVP_Digest(data.data(), static_cast<std::size_t>(data.size()),
                   reinterpret_cast<unsigned char*>(digest.data()), &length, EVP_sha256(),
                   nullptr) != 1 ||
        length != 32)
        throw std::runtime_error("SHA-256 failed");
    return digest;
}

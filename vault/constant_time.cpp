/*
 * Compares sizes first, because CRYPTO_memcmp reads the same count from both.
 */
#include "vault/constant_time.h"

#include <openssl/crypto.h>

bool sameBytesInConstantTime(QByteArrayView a, QByteArrayView b) {
    return a.size() == b.size() &&
           CRYPTO_memcmp(a.data(), b.data(), static_cast<std::size_t>(a.size())) == 0;
}

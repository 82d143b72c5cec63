/*
 * Fills a buffer with random bytes from OpenSSL, turning a refusal into an exception so no caller
 * receives unfilled memory.
 */
#include "vault/secure_random.h"

#include <openssl/rand.h>

#include <stdexcept>

QByteArray secureRandomBytes(int count) {
    QByteArray bytes(count, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), count) != 1)
        throw std::runtime_error("The secure random source is unavailable");
    return bytes;
}

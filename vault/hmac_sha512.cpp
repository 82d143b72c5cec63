#include "vault/hmac_sha512.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

SecretBytes hmacSha512(QByteArrayView key, QByteArrayView data) {
    SecretBytes mac(64);
    unsigned int length = 0;
    // OpenSSL frees and cleanses its own HMAC state before HMAC returns.
    if (!HMAC(EVP_sha512(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(data.data()),
              static_cast<std::size_t>(data.size()), mac.data(), &length) ||
        length != mac.size())
        throw std::runtime_error("HMAC-SHA-512 failed");
    return mac;
}

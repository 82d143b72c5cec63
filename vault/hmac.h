#pragma once

#include "vault/secret_bytes.h"

#include <QByteArrayView>

// The HMAC (RFC 2104) of `data` under `key`: 32 bytes with SHA-256, 64 with SHA-512. Throws
// std::runtime_error when the library fails.
SecretBytes hmacSha256(QByteArrayView key, QByteArrayView data);
SecretBytes hmacSha512(QByteArrayView key, QByteArrayView data);

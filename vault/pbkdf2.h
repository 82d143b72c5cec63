#pragma once

#include "vault/secret_bytes.h"

#include <QByteArrayView>

#include <cstddef>

// PBKDF2 (RFC 8018) with HMAC-SHA-512 and HMAC-SHA-256. Throws std::invalid_argument when the
// iteration count or the output length is below 1.
SecretBytes pbkdf2HmacSha512(QByteArrayView password, QByteArrayView salt, int iterations,
                             std::size_t outputLength);
SecretBytes pbkdf2HmacSha256(QByteArrayView password, QByteArrayView salt, int iterations,
                             std::size_t outputLength);

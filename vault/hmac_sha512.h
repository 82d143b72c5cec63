#pragma once

#include "vault/secret_bytes.h"

#include <QByteArrayView>

// The 64-byte HMAC-SHA-512 (RFC 2104) of `data` under `key`. Throws std::runtime_error when the
// library fails.
SecretBytes hmacSha512(QByteArrayView key, QByteArrayView data);

#pragma once

#include "vault/secret_bytes.h"

#include <QByteArray>
#include <QByteArrayView>

// The 32-byte SHA-256 digest of the bytes. Throws std::runtime_error when the library fails.
QByteArray sha256(QByteArrayView data);
// The 32-byte HMAC-SHA-256 of the message under the key (RFC 2104). Throws std::runtime_error
// when the library fails.
SecretBytes hmacSha256(QByteArrayView key, QByteArrayView message);

#pragma once

#include "vault/secret_bytes.h"

#include <QByteArrayView>

#include <cstddef>
#include <exception>
#include <stop_token>

// A derivation stopped because its stop token was triggered. Not a failure: whoever asked for the
// key has given up on it.
class DerivationCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "Key derivation cancelled"; }
};

// PBKDF2 (RFC 8018) with HMAC-SHA-512 and HMAC-SHA-256. Throws std::invalid_argument when the
// iteration count or the output length is below 1, and DerivationCancelled soon (a few
// milliseconds) after `stop` is triggered.
SecretBytes pbkdf2HmacSha512(QByteArrayView password, QByteArrayView salt, int iterations,
                             std::size_t outputLength, const std::stop_token& stop = {});
SecretBytes pbkdf2HmacSha256(QByteArrayView password, QByteArrayView salt, int iterations,
                             std::size_t outputLength, const std::stop_token& stop = {});

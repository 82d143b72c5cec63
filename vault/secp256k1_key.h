#pragma once

#include "vault/secret_bytes.h"

#include <QByteArray>

// The 33-byte compressed secp256k1 public key (SEC 1: 0x02 or 0x03, then X) of a 32-byte secret
// key. Throws std::invalid_argument when the key is not 32 bytes, is zero or is not below the
// group order, and std::runtime_error when the library fails.
QByteArray compressedPublicKey(const SecretBytes& secretKey);

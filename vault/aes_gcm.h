#pragma once

#include "vault/secret_bytes.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// AES-256-GCM with a 128-bit tag and no associated data. The nonce may have any length of at
// least one byte (lengths other than 12 follow the GCM rule for other nonce sizes).
struct SealedBytes {
    QByteArray ciphertext;
    QByteArray tag;
};

// Throws std::runtime_error when the library fails (never for a 32-byte key and a valid nonce).
SealedBytes aesGcmEncrypt(const SecretBytes& key, QByteArrayView nonce,
                          const SecretBytes& plaintext);
// Nothing when the tag does not verify, the key is not 32 bytes, the tag is not 16 bytes or the
// nonce is empty; no plaintext is released then.
std::optional<SecretBytes> aesGcmDecrypt(const SecretBytes& key, QByteArrayView nonce,
                                         QByteArrayView ciphertext, QByteArrayView tag);

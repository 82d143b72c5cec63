/*
 * Zeroes a buffer only when it is unshared, because data() on a shared one would copy it and clean
 * just the copy.
 */
#include "cli/secret_string.h"

#include <openssl/crypto.h>

void wipe(QString& text) {
    if (text.isDetached())
        OPENSSL_cleanse(text.data(), static_cast<size_t>(text.size()) * sizeof(QChar));
    text.clear();
}

void wipe(QByteArray& bytes) {
    if (bytes.isDetached())
        OPENSSL_cleanse(bytes.data(), static_cast<size_t>(bytes.size()));
    bytes.clear();
}

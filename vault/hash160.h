#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The 20-byte RIPEMD-160 of the SHA-256 of the bytes, as Bitcoin hashes a public key. Throws
// std::runtime_error when the library fails, or has no RIPEMD-160 (OpenSSL 3 before 3.0.7 keeps
// it in its legacy provider only).
QByteArray hash160(QByteArrayView data);

#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The 32-byte SHA-256 digest of the bytes. Throws std::runtime_error when the library fails.
QByteArray sha256(QByteArrayView data);

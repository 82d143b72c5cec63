#pragma once

#include <QByteArray>

// `count` bytes from OpenSSL's cryptographically secure generator; throws std::runtime_error
// when it cannot deliver.
QByteArray secureRandomBytes(int count);

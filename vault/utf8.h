#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Strict UTF-8: overlong forms, surrogates, code points above U+10FFFF and cut sequences are
// refused instead of being replaced. A leading byte-order mark is kept as a character.
std::optional<QString> decodeUtf8Strict(QByteArrayView bytes);

// Whether the bytes are strict UTF-8 in the sense above. The decoded text goes to a scratch
// buffer that is wiped, so a secret plaintext can be checked without a copy left behind.
bool isStrictUtf8(QByteArrayView bytes);

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Strict UTF-8: overlong forms, surrogates, code points above U+10FFFF and cut sequences are
// refused instead of being replaced. A leading byte-order mark is kept as a character.
std::optional<QString> decodeUtf8Strict(QByteArrayView bytes);

/*
 * Runs bytes through a Qt decoder and judges them by its error flag; one function returns the
 * text, the other only the verdict.
 */
#include "vault/utf8.h"

#include <QStringDecoder>

#include <string.h>

#include <vector>

namespace {
QStringDecoder strictDecoder() {
    // Stateless makes a sequence cut off at the end an error; ConvertInitialBom keeps a leading
    // byte-order mark in the text.
    return QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                      QStringConverter::Flag::ConvertInitialBom);
}
} // namespace

std::optional<QString> decodeUtf8Strict(QByteArrayView bytes) {
    QStringDecoder decoder = strictDecoder();
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

bool isStrictUtf8(QByteArrayView bytes) {
    QStringDecoder decoder = strictDecoder();
    std::vector<QChar> scratch(static_cast<std::size_t>(decoder.requiredSpace(bytes.size())));
    decoder.appendToBuffer(scratch.data(), bytes);
    const bool valid = !decoder.hasError();
    explicit_bzero(scratch.data(), scratch.size() * sizeof(QChar));
    return valid;
}

/*
 * Encodes through Qt but decodes by hand, six bits per character, so that malformed or
 * non-canonical text is refused instead of being read leniently.
 */
#include "vault/base64.h"

namespace {
int sextet(char16_t c) {
    if (c >= u'A' && c <= u'Z')
        return c - u'A';
    if (c >= u'a' && c <= u'z')
        return c - u'a' + 26;
    if (c >= u'0' && c <= u'9')
        return c - u'0' + 52;
    if (c == u'+' || c == u'-')
        return 62;
    if (c == u'/' || c == u'_')
        return 63;
    return -1;
}

qsizetype paddingLength(QStringView text) {
    if (text.endsWith(u"=="))
        return 2;
    return text.endsWith(u'=') ? 1 : 0;
}
} // namespace

QString encodeBase64(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toBase64());
}

std::optional<QByteArray> decodeBase64(QStringView text) {
    if (text.size() % 4 != 0)
        return std::nullopt;
    const qsizetype padding = paddingLength(text);
    const QStringView data = text.first(text.size() - padding);
    QByteArray bytes;
    bytes.reserve(data.size() * 3 / 4);
    quint32 buffer = 0;
    int bits = 0;
    for (const QChar c : data) {
        const int value = sextet(c.unicode());
        if (value < 0)
            return std::nullopt;
        // Bits already written out are not cleared: they drift off the top of the unsigned buffer,
        // and only the lowest `bits` bits are still pending.
        buffer = (buffer << 6) | static_cast<quint32>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.append(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    // Two data characters leave 4 spare bits and three leave 2. "QQ==" yields the byte 0x41 and
    // passes; "QR==" would yield the same byte but has a spare bit set.
    if ((buffer & ((1u << bits) - 1)) != 0)
        return std::nullopt;
    return bytes;
}

#include "storage/file_name_bytes.h"

#include <algorithm>

namespace {
constexpr char16_t escapeBase = 0xDC00;
constexpr char16_t firstEscape = 0xDC80;
constexpr char16_t lastEscape = 0xDCFF;
constexpr qsizetype longestCharacter = 4;

// The length of the one character at the start of `bytes` when it is valid UTF-8, else 0: the
// shortest start that is valid UTF-8 is that character.
qsizetype characterLength(QByteArrayView bytes) {
    const qsizetype longest = std::min(longestCharacter, bytes.size());
    for (qsizetype length = 1; length <= longest; ++length) {
        if (bytes.first(length).isValidUtf8())
            return length;
    }
    return 0;
}

// A low surrogate after a high one is half of a character, not an escaped byte.
bool isEscapedByte(QStringView name, qsizetype at) {
    const char16_t unit = name[at].unicode();
    return unit >= firstEscape && unit <= lastEscape &&
           (at == 0 || !name[at - 1].isHighSurrogate());
}
} // namespace

QString fileNameFromBytes(QByteArrayView bytes) {
    if (bytes.isValidUtf8())
        return QString::fromUtf8(bytes);
    QString name;
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype length = characterLength(bytes.sliced(at));
        if (length > 0) {
            name += QString::fromUtf8(bytes.sliced(at, length));
            at += length;
        } else {
            name +=
                QChar(static_cast<char16_t>(escapeBase + static_cast<unsigned char>(bytes[at])));
            ++at;
        }
    }
    return name;
}

QByteArray fileNameBytes(const QString& name) {
    QByteArray bytes;
    qsizetype runStart = 0;
    for (qsizetype at = 0; at < name.size(); ++at) {
        if (!isEscapedByte(name, at))
            continue;
        bytes += QStringView(name).sliced(runStart, at - runStart).toUtf8();
        bytes += static_cast<char>(name[at].unicode() - escapeBase);
        runStart = at + 1;
    }
    bytes += QStringView(name).sliced(runStart).toUtf8();
    return bytes;
}

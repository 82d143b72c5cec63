/*
 * Tells a file's kind from signatures at fixed places in its first bytes, and gives the name Qt's
 * readers use for that kind. Input too short for a signature fails to match it, so an empty file
 * comes out as none.
 */
#include "scan/scan_format.h"

namespace {
// The length is passed because a signature may hold a zero byte, as the TIFF ones do, where a
// plain C string would end.
bool startsWith(const QByteArray& head, const char* magic, qsizetype length) {
    return head.startsWith(QByteArray::fromRawData(magic, length));
}

// "BM", then the file size, then two reserved fields that every writer leaves at zero: two
// letters alone would take text for a bitmap.
bool isBitmap(const QByteArray& head) {
    // The file header is 14 bytes long, and the reserved fields are its bytes 6 to 9.
    return head.size() >= 14 && head.startsWith("BM") && head.mid(6, 4) == QByteArray(4, '\0');
}
} // namespace

ScanFormat scanFormatOf(const QByteArray& head) {
    if (startsWith(head, "\x89PNG\r\n\x1a\n", 8))
        return ScanFormat::png;
    if (startsWith(head, "\xff\xd8\xff", 3))
        return ScanFormat::jpeg;
    // RIFF also wraps sound and video, so the type after the four size bytes has to match too.
    if (head.startsWith("RIFF") && head.mid(8, 4) == "WEBP")
        return ScanFormat::webp;
    // Little-endian and big-endian TIFF.
    if (startsWith(head, "II*\0", 4) || startsWith(head, "MM\0*", 4))
        return ScanFormat::tiff;
    if (head.startsWith("%PDF-"))
        return ScanFormat::pdf;
    if (isBitmap(head))
        return ScanFormat::bmp;
    return ScanFormat::none;
}

QByteArray qtImageFormat(ScanFormat format) {
    switch (format) {
    case ScanFormat::png:
        return "png";
    case ScanFormat::jpeg:
        return "jpeg";
    case ScanFormat::bmp:
        return "bmp";
    case ScanFormat::webp:
        return "webp";
    case ScanFormat::tiff:
        return "tiff";
    case ScanFormat::none:
    case ScanFormat::pdf:
        break;
    }
    return {};
}

#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPolygonF>

// One pass of each QR decoder over an 8-bit grey image (QImage::Format_Grayscale8): the raw
// payloads of the codes it reads, in its order, duplicates included; none for a null image.

// A code ZXing-cpp read, and where: its four corners in the image.
struct ZxingCode {
    QByteArray payload;
    QPolygonF corners;
};

// ZXing-cpp, trying harder (more scan lines, downscaled copies of a large image).
QList<ZxingCode> zxingCodes(const QImage& grey);
QList<QByteArray> payloadsOf(const QList<ZxingCode>& codes);
QList<QByteArray> zxingPayloads(const QImage& grey); // payloadsOf(zxingCodes(grey))

// ZBar, with the payload's bytes as encoded (it would otherwise re-encode what it takes for
// another character set).
QList<QByteArray> zbarPayloads(const QImage& grey);

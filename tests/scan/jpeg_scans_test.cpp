/*
 * Checks jpegScanCount on JPEGs whose number of scans is known: one photo written in both modes, a
 * truncated copy of it, a generated file of empty scans and a bare signature.
 */
#include "scan/jpeg_scans.h"
#include "tests/sheet_photos/hostile_files.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <gtest/gtest.h>

namespace {

QByteArray jpegOf(const QImage& image, bool progressive) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image));
    return buffer.data();
}

TEST(JpegScanCountTest, CountsTheScansWithoutBeingMisledByTheCodedData) {
    QImage photo(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        // Red and blue change with x, green and blue with y: pixel (40, 2) is (280 % 256 = 24, 26,
        // 40 ^ 2 = 42).
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x ^ y) % 256));
    }
    const QByteArray progressive = jpegOf(photo, true);
    // An unfinished scan still counts: the first 700 bytes of the progressive file give 1, while
    // three signature bytes give 0.
    const struct {
        const char* name;
        QByteArray jpeg;
        int scans;
    } cases[] = {
        {"baseline photo", jpegOf(photo, false), 1},
        // libjpeg's progressive script for colour
        {"progressive photo", progressive, 10},
        {"progressive photo cut after its header", progressive.left(700), 1},
        {"empty scans", jpegOfEmptyScans(64, 500), 500},
        {"signature alone", QByteArray("\xff\xd8\xff", 3), 0},
    };
    for (const auto& [name, jpeg, scans] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(jpegScanCount(jpeg), scans);
    }
}

} // namespace

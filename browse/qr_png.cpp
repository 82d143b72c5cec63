/*
 * Turns text into a QR code and paints it on a square greyscale image that is returned as PNG
 * bytes. renderQrPng settles the module size and the offset first, then paintModules fills the
 * dark runs and pngBytes encodes the image.
 */
#include "browse/qr_png.h"

#include "browse/qr_matrix.h"
#include "browse/sheet_common.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace {

constexpr int quietModules = 4;

// Each horizontal run of dark modules is one rectangle on whole pixels, so modules meet
// without seams.
void paintModules(QImage& image, const QrMatrix& code, int moduleSize, int offset) {
    QPainter painter(&image);
    const int n = code.size();
    for (int row = 0; row < n; ++row) {
        // The header has no step: a light module moves column by one, a dark run moves it past its
        // end.
        for (int column = 0; column < n;) {
            if (!code.isDark(row, column)) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < n && code.isDark(row, column))
                ++column;
            painter.fillRect(offset + first * moduleSize, offset + row * moduleSize,
                             (column - first) * moduleSize, moduleSize, Qt::black);
        }
    }
}

QByteArray pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        throw SheetError("the QR image cannot be encoded as PNG");
    return bytes;
}

} // namespace

QByteArray renderQrPng(const QString& text, int side) {
    const QrMatrix code = encodeQr(text.toUtf8());
    const int n = code.size();
    // Rounding down keeps modules on whole pixels: 57 modules on a side of 1440 get 1440 / 65 = 22
    // pixels each.
    const int moduleSize = side / (n + 2 * quietModules);
    if (moduleSize < 1)
        throw SheetError("the QR image is too small for its modules");
    // The remainder widens the quiet zone: (1440 - 57 * 22) / 2 = 93 pixels, where four modules
    // need 88.
    const int offset = (side - n * moduleSize) / 2;

    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    paintModules(image, code, moduleSize, offset);
    return pngBytes(image);
}

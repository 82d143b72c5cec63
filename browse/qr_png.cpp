#include "browse/qr_png.h"

#include "browse/sheet_common.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <qrencode.h>

#include <memory>

namespace {

constexpr int quietModules = 4;

struct QrCodeDeleter {
    void operator()(QRcode* code) const { QRcode_free(code); }
};
using QrCodePtr = std::unique_ptr<QRcode, QrCodeDeleter>;

QrCodePtr encode(const QByteArray& data) {
    // Version 0 lets the encoder pick the smallest version that holds the data.
    QrCodePtr code(QRcode_encodeData(static_cast<int>(data.size()),
                                     reinterpret_cast<const unsigned char*>(data.constData()), 0,
                                     QR_ECLEVEL_L));
    if (!code)
        throw SheetError("the packet text does not fit in a QR code");
    return code;
}

bool isDark(const QRcode& code, int row, int column) {
    return (code.data[row * code.width + column] & 1) != 0;
}

// Each horizontal run of dark modules is one rectangle on whole pixels, so modules meet
// without seams.
void paintModules(QImage& image, const QRcode& code, int moduleSize, int offset) {
    QPainter painter(&image);
    const int n = code.width;
    for (int row = 0; row < n; ++row) {
        for (int column = 0; column < n;) {
            if (!isDark(code, row, column)) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < n && isDark(code, row, column))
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
    const QrCodePtr code = encode(text.toUtf8());
    const int n = code->width;
    const int moduleSize = side / (n + 2 * quietModules);
    if (moduleSize < 1)
        throw SheetError("the QR image is too small for its modules");
    const int offset = (side - n * moduleSize) / 2;

    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    paintModules(image, *code, moduleSize, offset);
    return pngBytes(image);
}

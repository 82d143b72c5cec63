/*
 * Encodes bytes with libqrencode into a QrMatrix and tells which modules lie in its corner finder
 * patterns. The library's buffer is freed on every way out of encodeQr, because the modules are
 * copied out of it first.
 */
#include "browse/qr_matrix.h"

#include "browse/sheet_common.h"

#include <qrencode.h>

#include <memory>

namespace {
constexpr int finderSide = 7;

struct QrCodeDeleter {
    void operator()(QRcode* code) const { QRcode_free(code); }
};
} // namespace

// The far corners begin at size_ - 7: in a 21-module code (0, 14) and (14, 0) are inside, while
// (14, 14) is not.
bool QrMatrix::isFinder(int row, int column) const {
    const bool top = row < finderSide;
    const bool left = column < finderSide;
    const bool bottom = row >= size_ - finderSide;
    const bool right = column >= size_ - finderSide;
    return (top && left) || (top && right) || (bottom && left);
}

QrMatrix encodeQr(const QByteArray& data) {
    // QRcode_encodeData is byte mode; version 0 lets the encoder pick the smallest version.
    const std::unique_ptr<QRcode, QrCodeDeleter> code(QRcode_encodeData(
        static_cast<int>(data.size()), reinterpret_cast<const unsigned char*>(data.constData()), 0,
        QR_ECLEVEL_L));
    if (!code)
        throw SheetError("the packet text does not fit in a QR code");
    const int size = code->width;
    std::vector<bool> modules(static_cast<std::size_t>(size) * size);
    for (std::size_t i = 0; i < modules.size(); ++i)
        modules[i] = (code->data[i] & 1) != 0; // the low bit is the module colour
    return QrMatrix(size, std::move(modules));
}

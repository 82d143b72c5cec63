// zbarPayloads (see zxing_payloads.cpp for why the decoders have a file each).
#include "scan/qr_decoders.h"

#include <zbar.h>

namespace {
// ZBar takes rows without the padding a QImage may add at their ends.
QByteArray packedRows(const QImage& grey) {
    QByteArray rows;
    rows.reserve(qsizetype{grey.width()} * grey.height());
    for (int y = 0; y < grey.height(); ++y)
        rows.append(reinterpret_cast<const char*>(grey.constScanLine(y)), grey.width());
    return rows;
}
} // namespace

QList<QByteArray> zbarPayloads(const QImage& grey) {
    if (grey.isNull())
        return {};
    zbar::ImageScanner scanner;
    scanner.set_config(zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    scanner.set_config(zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
    scanner.set_config(zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_BINARY, 1);
    const QByteArray rows = packedRows(grey);
    zbar::Image image(static_cast<unsigned>(grey.width()), static_cast<unsigned>(grey.height()),
                      "Y800", rows.constData(), static_cast<unsigned long>(rows.size()));
    QList<QByteArray> payloads;
    if (scanner.scan(image) <= 0)
        return payloads;
    for (auto symbol = image.symbol_begin(); symbol != image.symbol_end(); ++symbol) {
        const std::string data = symbol->get_data();
        payloads.append(QByteArray(data.data(), static_cast<qsizetype>(data.size())));
    }
    return payloads;
}

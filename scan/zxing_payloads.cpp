// zxingPayloads; ZXing-cpp's and ZBar's headers clash (ZXing defines UnsupportedError as a
// macro), so each decoder has a file of its own.
#include "scan/qr_decoders.h"

#include <ReadBarcode.h>

QList<QByteArray> zxingPayloads(const QImage& grey) {
    if (grey.isNull())
        return {};
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(),
                                ZXing::ImageFormat::Lum, static_cast<int>(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode).setTryHarder(true).setTryDownscale(true);
    QList<QByteArray> payloads;
    for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints)) {
        const ZXing::ByteArray& bytes = result.bytes();
        payloads.append(QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                   static_cast<qsizetype>(bytes.size())));
    }
    return payloads;
}

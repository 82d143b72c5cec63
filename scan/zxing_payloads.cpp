// zxingCodes and zxingPayloads; ZXing-cpp's and ZBar's headers clash (ZXing defines
// UnsupportedError as a macro), so each decoder has a file of its own.
#include "scan/qr_decoders.h"

#include <ReadBarcode.h>

QList<ZxingCode> zxingCodes(const QImage& grey) {
    if (grey.isNull())
        return {};
    // The view borrows the pixels of grey without copying them. The row stride is passed because
    // QImage pads rows to four bytes: 250 pixels normally take 252 bytes.
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(),
                                ZXing::ImageFormat::Lum, static_cast<int>(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode).setTryHarder(true).setTryDownscale(true);
    QList<ZxingCode> codes;
    for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints)) {
        // The raw bytes are taken rather than the decoded text, so no character-set conversion
        // alters the payload.
        const ZXing::ByteArray& bytes = result.bytes();
        ZxingCode code{QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                  static_cast<qsizetype>(bytes.size())),
                       {}};
        // The corners keep the order of position(), going around the code, so that the first two
        // span one side, which reductionFor measures.
        for (const ZXing::PointI& corner : result.position())
            code.corners << QPointF(corner.x, corner.y);
        codes.append(std::move(code));
    }
    return codes;
}

// Order and duplicates are kept; Payloads drops the repeats.
QList<QByteArray> payloadsOf(const QList<ZxingCode>& codes) {
    QList<QByteArray> payloads;
    for (const ZxingCode& code : codes)
        payloads.append(code.payload);
    return payloads;
}

QList<QByteArray> zxingPayloads(const QImage& grey) {
    return payloadsOf(zxingCodes(grey));
}

// The application library's QR decoding: the decoders come from their module, loaded on the
// first scan. The command-line tool and the logic tests link them directly.
#include "scan/qr_decoding.h"
#include "scan/qr_decoding_module.h"

namespace {
QrDecodingModule& decodingModule() {
    static QrDecodingModule module;
    return module;
}
} // namespace

QList<QByteArray> qrPayloadsInImage(const QImage& image) {
    return decodingModule().steps().payloadsInImage(image);
}

PdfQrPayloads qrPayloadsInPdf(const QByteArray& pdf, std::chrono::milliseconds budget) {
    return decodingModule().steps().payloadsInPdf(pdf, budget);
}

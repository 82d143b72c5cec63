#pragma once

#include "platform/private_module.h"
#include "scan/qr_decoding.h"

// The QR decoders and the PDF renderer as their module has them: ZXing-cpp, ZBar and Poppler
// stay out of the start-up and are loaded with the module on the first scan.
class QrDecodingModule {
public:
    static constexpr const char* moduleFileName = "libquillmark_qr_decoding.so";
    static constexpr const char* factoryName = "quillmark_qr_decoding_steps";
    struct Steps {
        QList<QByteArray> (*payloadsInImage)(const QImage& image);
        PdfQrPayloads (*payloadsInPdf)(const QByteArray& pdf, std::chrono::milliseconds budget);
    };

    explicit QrDecodingModule(const QString& modulePath = privateModulePath(moduleFileName));

    // The module's steps; throws ImageScanError with a translated message when it cannot be
    // loaded.
    const Steps& steps();

private:
    PrivateModule module_;
};

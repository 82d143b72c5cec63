// The module the application library loads on the first scan (QrDecodingModule).
#include "scan/qr_decoding.h"
#include "scan/qr_decoding_module.h"

extern "C" Q_DECL_EXPORT const QrDecodingModule::Steps* quillmark_qr_decoding_steps() {
    static const QrDecodingModule::Steps steps{&qrPayloadsInImage, &qrPayloadsInPdf};
    return &steps;
}

/*
 * Decodes in the calling process, sending images through the bounded reader and PDFs through the
 * page renderer, and gives both results the same shape.
 */
#include "scan/scan_payloads.h"

#include "i18n/translate.h"
#include "scan/bounded_image.h"
#include "scan/packets_in_image.h"
#include "scan/qr_decoding.h"
#include "scan/scan_limits.h"

ScanPayloads decodeScanPayloads(const QByteArray& bytes, ScanFormat format,
                                std::chrono::milliseconds pdfBudget) {
    if (format != ScanFormat::pdf)
        return {qrPayloadsInImage(readBoundedImage(bytes, format)), 0, 0};
    PdfQrPayloads pdf = qrPayloadsInPdf(bytes, pdfBudget);
    // Only an unreadable PDF throws. One stopped by the budget returns normally, with
    // pagesSearched below pageCount for the caller to judge.
    if (!pdf.readable)
        throw ImageScanError(translate(QStringLiteral("scan_pdf_damaged")).toStdString());
    return {std::move(pdf.payloads), pdf.pageCount, pdf.pagesSearched};
}

ScanDecoding inProcessDecoding() {
    return [](const QByteArray& bytes, ScanFormat format) {
        return decodeScanPayloads(bytes, format, pdfRenderBudget);
    };
}

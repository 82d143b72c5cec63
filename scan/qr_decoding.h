#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

#include <chrono>

// The QR decoders (ZXing-cpp, then ZBar) and the PDF renderer (Poppler). The app reaches them
// through a module loaded on the first scan (qr_decoding_module.h), so that starting it never
// maps those libraries; the command-line tool and the tests link them directly. Neither call
// throws for bad input: the caller reads the outcome.

// The payloads of the QR codes in an image, raw bytes as encoded, each one once, in the order
// found: every code that either decoder reads. ZXing-cpp reads the image first, then ZBar, at
// full size unless a smaller copy shows it that ZXing-cpp read every code there is; where
// neither finds anything, prepared copies (grey, stretched contrast, other scales, a binarised
// copy) go to both.
QList<QByteArray> qrPayloadsInImage(const QImage& image);

struct PdfQrPayloads {
    bool readable = false; // false for a damaged, truncated or password-protected PDF
    int pageCount = 0;
    int pagesSearched = 0;      // fewer than min(pageCount, maxPdfPages) once the budget ran out
    QList<QByteArray> payloads; // of the pages searched, each payload once
};

// The payloads of the QR codes on the first maxPdfPages pages of a PDF, each page rendered at
// pdfDotsPerInch (lower for a page too large for maxPdfPagePixels). Rendering stops once it has
// taken `budget` in all: a page of a few bytes can ask for billions of fills.
PdfQrPayloads qrPayloadsInPdf(const QByteArray& pdf, std::chrono::milliseconds budget);

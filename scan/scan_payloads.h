#pragma once

#include "scan/scan_format.h"

#include <QByteArray>
#include <QList>

#include <chrono>
#include <functional>

// What the decoders read from one file, before the packets are picked out of it.
struct ScanPayloads {
    QList<QByteArray> payloads; // raw QR payloads, each once, in the order found
    int pdfPageCount = 0;       // the PDF's pages; 0 for an image
    int pdfPagesSearched = 0;   // fewer than min(pdfPageCount, maxPdfPages) once the budget ran out
};

// Turns a file's bytes of a known format into payloads; throws ImageScanError. The app and the
// command-line tool run it in the confined decoder process (decoder_client.h).
using ScanDecoding = std::function<ScanPayloads(const QByteArray& bytes, ScanFormat format)>;

// The decoding itself, in this process: the bounded image read and the QR decoders, or the PDF
// renderer within `pdfBudget` of rendering time. What the decoder process runs.
ScanPayloads decodeScanPayloads(const QByteArray& bytes, ScanFormat format,
                                std::chrono::milliseconds pdfBudget);

// decodeScanPayloads in this process with the default budget: for the tests, the fuzz target and
// the benchmark's in-process baseline.
ScanDecoding inProcessDecoding();

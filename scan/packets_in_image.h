#pragma once

#include "vault/seed_packet.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <stdexcept>

// A packet read from a QR code of a photo, a scan or a PDF page.
struct FoundPacket {
    QString text; // the packet's compact JSON text, as its files hold it
    SeedPacket packet;
};

// A file that cannot be decoded: neither an image nor a PDF we read, damaged or truncated, or
// beyond the bounds kept on outside input. The message is translated, for the user.
class ImageScanError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// True when the bytes begin as a PNG, JPEG, BMP, WebP, TIFF or PDF file does; the first 16
// bytes of a file are enough to tell.
bool isImageOrPdf(const QByteArray& head);

// The payloads of the QR codes of an image or a PDF (its first 20 pages), each once, in the
// order found, and the PDF's page count (0 for an image). Slow: call it off the UI thread.
// Throws ImageScanError for a file too large, neither an image nor a PDF, or damaged.
struct ScanPayloads {
    QList<QByteArray> payloads;
    int pdfPageCount = 0;
};
ScanPayloads qrPayloadsInScan(const QByteArray& bytes);
// Throws ImageScanError, saying that pages past the cap were not read, when the scan left some
// out: for a caller that found nothing it looked for among the payloads.
void refuseWhenPagesWereLeftOut(const ScanPayloads& scan);

// The different packets in the QR codes of an image or a PDF (its first 20 pages), in the order
// found; empty when there is none. QR codes that hold no packet are passed over. Slow: call it
// off the UI thread. Throws ImageScanError.
QList<FoundPacket> findPacketsInImage(const QByteArray& bytes);

// The same for a file, read within the size bound. Throws ImageScanError (FileError's message
// for a file that cannot be read).
QList<FoundPacket> findPacketsInFile(const QString& path);

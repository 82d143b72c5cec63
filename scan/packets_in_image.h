#pragma once

#include "scan/scan_payloads.h"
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

// What the QR codes of an image or a PDF held.
struct PacketsInImage {
    int codesRead = 0;          // the different QR codes read, packets or not
    QList<FoundPacket> packets; // the different packets among them, in the order found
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
// order found, read by `decoding` (the app's and the tool's scans pass the confined decoder
// process). Slow: call it off the UI thread. Throws ImageScanError for a file too large, neither
// an image nor a PDF, or one the decoding refuses.
ScanPayloads qrPayloadsInScan(const QByteArray& bytes, const ScanDecoding& decoding);
// Throws ImageScanError, saying which pages were not read (past the cap or the time budget),
// when the scan left some out: for a caller that found nothing it looked for among the payloads.
void refuseWhenPagesWereLeftOut(const ScanPayloads& scan);

// The QR codes of an image or a PDF (its first 20 pages) and the different packets among them;
// codes that hold no packet are counted and passed over. `decoding` reads the QR codes: the app's
// scans pass the confined decoder process. Slow: call it off the UI thread. Throws
// ImageScanError.
PacketsInImage findPacketsInImage(const QByteArray& bytes,
                                  const ScanDecoding& decoding = inProcessDecoding());

// The same for a file, read within the size bound. Throws ImageScanError (FileError's message
// for a file that cannot be read).
PacketsInImage findPacketsInFile(const QString& path,
                                 const ScanDecoding& decoding = inProcessDecoding());

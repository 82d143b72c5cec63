#include "scan/packets_in_image.h"

#include "i18n/translate.h"
#include "scan/bounded_image.h"
#include "scan/qr_decoding.h"
#include "scan/scan_format.h"
#include "scan/scan_limits.h"
#include "storage/file_layer.h"
#include "vault/packet_strings.h"

#include <QFileInfo>
#include <QSet>

namespace {
[[noreturn]] void refuse(const QString& key, const Placeholders& values = {}) {
    throw ImageScanError(translate(key, values).toStdString());
}

[[noreturn]] void refuseTooLargeFile() {
    refuse(QStringLiteral("scan_file_too_large"),
           {{QStringLiteral("max"), QString::number(maxScanFileBytes / (1024 * 1024))}});
}

// The packets among the payloads, each once; a QR code of anything else is passed over.
QList<FoundPacket> packetsAmong(const QList<QByteArray>& payloads) {
    QList<FoundPacket> found;
    QSet<QString> texts;
    for (const QByteArray& payload : payloads) {
        SeedPacket packet;
        try {
            packet = parsePacketString(QString::fromUtf8(payload));
        } catch (const PacketFormatError&) {
            continue;
        }
        QString text = packetJsonText(packet);
        if (texts.contains(text))
            continue;
        texts.insert(text);
        found.append({std::move(text), std::move(packet)});
    }
    return found;
}

} // namespace

bool isImageOrPdf(const QByteArray& head) {
    return scanFormatOf(head) != ScanFormat::none;
}

ScanPayloads qrPayloadsInScan(const QByteArray& bytes) {
    if (bytes.size() > maxScanFileBytes)
        refuseTooLargeFile();
    const ScanFormat format = scanFormatOf(bytes);
    if (format == ScanFormat::none)
        refuse(QStringLiteral("scan_not_image"));
    if (format != ScanFormat::pdf)
        return {qrPayloadsInImage(readBoundedImage(bytes, format)), 0};
    const PdfQrPayloads pdf = qrPayloadsInPdf(bytes);
    if (!pdf.readable)
        refuse(QStringLiteral("scan_pdf_damaged"));
    return {pdf.payloads, pdf.pageCount};
}

void refuseWhenPagesWereLeftOut(const ScanPayloads& scan) {
    // Pages past the cap were never rendered: say so rather than "nothing found".
    if (scan.pdfPageCount > maxPdfPages)
        refuse(QStringLiteral("scan_pdf_page_cap"),
               {{QStringLiteral("pages"), QString::number(scan.pdfPageCount)},
                {QStringLiteral("max"), QString::number(maxPdfPages)}});
}

QList<FoundPacket> findPacketsInImage(const QByteArray& bytes) {
    const ScanPayloads scan = qrPayloadsInScan(bytes);
    QList<FoundPacket> found = packetsAmong(scan.payloads);
    if (found.isEmpty())
        refuseWhenPagesWereLeftOut(scan);
    return found;
}

QList<FoundPacket> findPacketsInFile(const QString& path) {
    // The bounded read refuses it too, but with the system's words; this says what to do.
    if (QFileInfo(path).size() > maxScanFileBytes)
        refuseTooLargeFile();
    QByteArray bytes;
    try {
        bytes = diskFiles().read(path, maxScanFileBytes);
    } catch (const FileError& error) {
        throw ImageScanError(error.what());
    }
    return findPacketsInImage(bytes);
}

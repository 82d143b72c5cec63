/*
 * Turns a file, or bytes already in memory, into the different seed packets its QR codes hold. The
 * bytes pass a size check and a format check before the caller's decoding sees them, and the
 * payloads it returns are then parsed one by one. The refusals made here are thrown as
 * ImageScanError with a translated text.
 */
#include "scan/packets_in_image.h"

#include "i18n/translate.h"
#include "scan/scan_format.h"
#include "scan/scan_limits.h"
#include "storage/file_layer.h"
#include "vault/packet_strings.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {
[[noreturn]] void refuse(const QString& key, const Placeholders& values = {}) {
    throw ImageScanError(translate(key, values).toStdString());
}

[[noreturn]] void refuseTooLargeFile() {
    // The limit is shown in whole mebibytes: 64 * 1024 * 1024 bytes reads as 64.
    refuse(QStringLiteral("scan_file_too_large"),
           {{QStringLiteral("max"), QString::number(maxScanFileBytes / (1024 * 1024))}});
}

// The packets among the payloads, each once; a QR code of anything else is passed over.
PacketsInImage packetsAmong(const QList<QByteArray>& payloads) {
    PacketsInImage found;
    found.codesRead = static_cast<int>(payloads.size());
    QSet<QString> texts;
    for (const QByteArray& payload : payloads) {
        SeedPacket packet;
        try {
            packet = parsePacketString(QString::fromUtf8(payload));
        } catch (const PacketFormatError&) {
            continue;
        }
        // Packets are compared by the JSON text of the parsed result, not by payload bytes: two
        // differing payloads that give the same text count as two in codesRead but add one packet.
        QString text = packetJsonText(packet);
        if (texts.contains(text))
            continue;
        // Must precede the append, which moves the text away.
        texts.insert(text);
        found.packets.append({std::move(text), std::move(packet)});
    }
    return found;
}
} // namespace

bool isImageOrPdf(const QByteArray& head) {
    return scanFormatOf(head) != ScanFormat::none;
}

ScanPayloads qrPayloadsInScan(const QByteArray& bytes, const ScanDecoding& decoding) {
    if (bytes.size() > maxScanFileBytes)
        refuseTooLargeFile();
    const ScanFormat format = scanFormatOf(bytes);
    if (format == ScanFormat::none)
        refuse(QStringLiteral("scan_not_image"));
    return decoding(bytes, format);
}

// The budget is tested first. With 30 pages and 7 searched, 7 < min(30, 20) reports the budget;
// with 20 searched, the cap is reported instead. An image has 0 for both counts and passes.
void refuseWhenPagesWereLeftOut(const ScanPayloads& scan) {
    // Pages past the cap or the budget were never rendered: say so rather than "nothing found".
    if (scan.pdfPagesSearched < std::min(scan.pdfPageCount, maxPdfPages))
        refuse(QStringLiteral("scan_pdf_budget"),
               {{QStringLiteral("pages"), QString::number(scan.pdfPagesSearched)}});
    if (scan.pdfPageCount > maxPdfPages)
        refuse(QStringLiteral("scan_pdf_page_cap"),
               {{QStringLiteral("pages"), QString::number(scan.pdfPageCount)},
                {QStringLiteral("max"), QString::number(maxPdfPages)}});
}

PacketsInImage findPacketsInImage(const QByteArray& bytes, const ScanDecoding& decoding) {
    const ScanPayloads scan = qrPayloadsInScan(bytes, decoding);
    PacketsInImage found = packetsAmong(scan.payloads);
    // Pages left out matter only when no packet was found; otherwise the packets are returned
    // without mention of them.
    if (found.packets.isEmpty())
        refuseWhenPagesWereLeftOut(scan);
    return found;
}

PacketsInImage findPacketsInFile(const QString& path, const ScanDecoding& decoding) {
    // The bounded read refuses it too, but with the system's words; this says what to do.
    if (QFileInfo(path).size() > maxScanFileBytes)
        refuseTooLargeFile();
    QByteArray bytes;
    try {
        // The bound is given again because the file can grow after its size was checked. A missing
        // file has size 0 there, so it gets this far.
        bytes = diskFiles().read(path, maxScanFileBytes);
    } catch (const FileError& error) {
        throw ImageScanError(error.what());
    }
    return findPacketsInImage(bytes, decoding);
}

/*
 * Turns a packet into one HTML or PDF document in memory, writes those same bytes to several
 * packet folders, then words the outcome for the user. The packet's JSON text goes into the QR
 * code for both kinds. No state is shared: the document and the write counts are passed from step
 * to step. A failed build throws before any folder is touched, whereas a failed write only adds
 * its path to the missed list.
 */
#include "browse/sheet_export.h"

#include "browse/html_sheet.h"
#include "browse/pdf_sheet.h"
#include "browse/qr_png.h"
#include "browse/sheet_common.h"
#include "i18n/translate.h"
#include "storage/storage_location.h"

namespace {
// Image pixels per CSS pixel (HTML, shown at 480) and per point (PDF, shown at 300).
constexpr int htmlQrSide = 1440;
// 1440 over 480 gives 3 image pixels per CSS pixel; 1200 over 300 gives 4 per point.
constexpr int pdfQrSide = 1200;
} // namespace

SheetDocument buildSheetDocument(const SeedPacket& packet, SheetKind kind, const QDateTime& now) {
    const QString text = packetJsonText(packet);
    if (kind == SheetKind::Html) {
        const QByteArray png = renderQrPng(text, htmlQrSide);
        const QString html =
            buildHtmlSheet(packet, QString::fromLatin1(png.toBase64()), appVersion(), now);
        return {html.toUtf8(), sheetFileName(packet, QStringLiteral(".html"), now),
                QStringLiteral("HTML")};
    }
    return {buildPdfSheet(packet, renderQrPng(text, pdfQrSide)),
            sheetFileName(packet, QStringLiteral(".pdf"), now), QStringLiteral("PDF")};
}

SheetWrites writeSheetToLocations(const SheetDocument& document, const QStringList& paths,
                                  FileLayer& files) {
    SheetWrites writes;
    for (const QString& path : paths) {
        try {
            files.writeAtomically(packetFolderOf(path) + QLatin1Char('/') + document.fileName,
                                  document.bytes);
            // Reached only when the write did not throw, so written plus the size of missed equals
            // the number of paths.
            ++writes.written;
        } catch (const FileError&) {
            // One folder that cannot be written never stops the others.
            writes.missed.append(path);
        }
    }
    return writes;
}

QString sheetSavedMessage(const SheetDocument& document, const SheetWrites& writes) {
    QString text = translate(QStringLiteral("export_saved_n"),
                             {{QStringLiteral("n"), QString::number(writes.written)},
                              {QStringLiteral("ext"), document.typeName}});
    if (!writes.missed.isEmpty())
        text += QLatin1Char('\n') + missedLocationsNote(writes.missed);
    return text;
}

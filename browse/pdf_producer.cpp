// Use std::shared_ptr throughout the qpdf API (no legacy PointerHolder).
#define POINTERHOLDER_TRANSITION 4

#include "browse/pdf_producer.h"

#include "browse/sheet_common.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

// Parses the document in memory, sets the Producer entry in the Info dictionary named by the
// trailer, and writes the whole file again to memory. Whatever standard exception qpdf raises on
// the way leaves as a SheetError with its message kept.
QByteArray withPdfProducer(const QByteArray& pdf, const QString& producer) {
    try {
        QPDF document;
        // qpdf reads from these bytes without taking a copy, so pdf has to stay alive and
        // unchanged until writing is done.
        document.processMemoryFile("sheet.pdf", pdf.constData(),
                                   static_cast<std::size_t>(pdf.size()));
        QPDFObjectHandle info = document.getTrailer().getKey("/Info");
        info.replaceKey("/Producer", QPDFObjectHandle::newUnicodeString(producer.toStdString()));
        QPDFWriter writer(document);
        writer.setOutputMemory();
        // Leaves stream data encoded as it is, so the page content and the QR image pass through
        // without being unpacked.
        writer.setDecodeLevel(qpdf_dl_none);
        writer.write();
        const std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
        // Copies the bytes out, as the qpdf buffer is released on return.
        return QByteArray(reinterpret_cast<const char*>(out->getBuffer()),
                          static_cast<qsizetype>(out->getSize()));
    } catch (const std::exception& error) {
        throw SheetError(std::string("the PDF document cannot be finished: ") + error.what());
    }
}

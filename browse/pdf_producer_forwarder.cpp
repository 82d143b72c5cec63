// The application library's withPdfProducer: the qpdf step comes from its module, loaded on the
// first export. The command-line tool and the logic tests link the step itself.
#include "browse/pdf_producer.h"
#include "browse/pdf_producer_module.h"

QByteArray withPdfProducer(const QByteArray& pdf, const QString& producer) {
    static PdfProducerModule module;
    return module.withProducer(pdf, producer);
}

// The module the application library loads on the first PDF export (PdfProducerModule).
#include "browse/pdf_producer.h"
#include "browse/pdf_producer_module.h"

extern "C" Q_DECL_EXPORT PdfProducerModule::Step quillmark_pdf_producer_step() {
    return &withPdfProducer;
}

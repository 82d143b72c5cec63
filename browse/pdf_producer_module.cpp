/*
 * Runs the PDF step held in a separate module: withProducer asks for the factory, then calls what
 * it returns. A factory that cannot be had becomes a SheetError carrying the module's failure
 * text.
 */
#include "browse/pdf_producer_module.h"

#include "browse/sheet_common.h"

PdfProducerModule::PdfProducerModule(const QString& modulePath)
    : module_(modulePath, factoryName) {}

QByteArray PdfProducerModule::withProducer(const QByteArray& pdf, const QString& producer) {
    const auto step = module_.factory<Step (*)()>();
    if (!step)
        throw SheetError("the PDF document cannot be finished: " + module_.failure().toStdString());
    // Two calls: the first gets the step from the factory, the second runs it.
    return step()(pdf, producer);
}

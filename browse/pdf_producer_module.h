#pragma once

#include "platform/private_module.h"

#include <QByteArray>
#include <QString>

// withPdfProducer as its module has it: qpdf stays out of the start-up and is loaded with the
// module on the first PDF export.
class PdfProducerModule {
public:
    static constexpr const char* moduleFileName = "libquillmark_pdf_producer.so";
    static constexpr const char* factoryName = "quillmark_pdf_producer_step";
    using Step = QByteArray (*)(const QByteArray& pdf, const QString& producer);

    explicit PdfProducerModule(const QString& modulePath = privateModulePath(moduleFileName));

    // withPdfProducer through the module; throws SheetError when the module cannot be loaded.
    QByteArray withProducer(const QByteArray& pdf, const QString& producer);

private:
    PrivateModule module_;
};

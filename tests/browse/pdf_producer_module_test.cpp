/*
 * Checks the separately loaded module that writes the producer name into a finished PDF. A blank
 * one-page document made in memory goes through withProducer, and the result is searched for the
 * entry as raw bytes. Paths that can't be loaded must end in a SheetError.
 */
#include "browse/pdf_producer_module.h"

#include "browse/sheet_common.h"
#include "sheet_test_support.h"
#include "tests/fakes/unloadable_module_paths.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

namespace {

const QString modulePath = QStringLiteral(QUILLMARK_PDF_PRODUCER_MODULE);

QByteArray blankPdf() {
    ensureGuiApplication();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope ends the painter and then the writer, which completes the PDF in the
        // buffer before its bytes are returned.
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
    }
    return buffer.data();
}

TEST(PdfProducerModuleTest, TheModuleSetsTheProducer) {
    PdfProducerModule module(modulePath);
    const QByteArray pdf = module.withProducer(blankPdf(), QStringLiteral("Quillmark"));
    EXPECT_TRUE(pdf.contains("/Producer (Quillmark)")) << pdf.left(400).toStdString();
}

// The export shows its own error for any SheetError and writes nothing.
TEST(PdfProducerModuleTest, AModuleThatCannotBeLoadedIsASheetError) {
    const UnloadableModulePaths unloadable(QStringLiteral("libquillmark_pdf_producer.so"),
                                           modulePath);
    for (const QString& path : unloadable.paths()) {
        PdfProducerModule module(path);
        EXPECT_THROW(module.withProducer(blankPdf(), QStringLiteral("Quillmark")), SheetError)
            << path.toStdString();
    }
}

} // namespace

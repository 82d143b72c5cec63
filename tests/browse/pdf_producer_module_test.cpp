#include "browse/pdf_producer_module.h"

#include "browse/sheet_common.h"
#include "sheet_test_support.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString modulePath = QStringLiteral(QUILLMARK_PDF_PRODUCER_MODULE);

QByteArray blankPdf() {
    ensureGuiApplication();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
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
    QTemporaryDir dir;
    const QString notALibrary = dir.filePath(QStringLiteral("libquillmark_pdf_producer.so"));
    QFile file(notALibrary);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("not a library") > 0);
    file.close();
    const QString original = QDir::currentPath();
    // Found from the current folder, the real module would load: it must not be looked up there.
    ASSERT_TRUE(QDir::setCurrent(QFileInfo(modulePath).absolutePath()));
    const QString paths[] = {
        dir.filePath(QStringLiteral("absent/libquillmark_pdf_producer.so")),
        notALibrary,
        QStringLiteral("libquillmark_pdf_producer.so"),
        QStringLiteral("./libquillmark_pdf_producer.so"),
    };
    for (const QString& path : paths) {
        PdfProducerModule module(path);
        EXPECT_THROW(module.withProducer(blankPdf(), QStringLiteral("Quillmark")), SheetError)
            << path.toStdString();
    }
    QDir::setCurrent(original);
}

} // namespace

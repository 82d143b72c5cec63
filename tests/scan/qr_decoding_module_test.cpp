/*
 * Loads the QR decoder from its module file and reads a code with it, then tries paths that cannot
 * be loaded and checks the message that comes out.
 */
#include "scan/qr_decoding_module.h"

#include "browse/qr_png.h"
#include "i18n/translate.h"
#include "scan/packets_in_image.h"
#include "tests/fakes/unloadable_module_paths.h"

#include <gtest/gtest.h>

namespace {

const QString modulePath = QStringLiteral(QUILLMARK_QR_DECODING_MODULE);

TEST(QrDecodingModuleTest, TheModuleReadsAQrCode) {
    QrDecodingModule module(modulePath);
    const QImage image = QImage::fromData(renderQrPng(QStringLiteral("module check"), 200));
    EXPECT_EQ(module.steps().payloadsInImage(image), QList<QByteArray>{"module check"});
}

// The screens show the error's own message: the translated text, not the loader's.
TEST(QrDecodingModuleTest, AModuleThatCannotBeLoadedIsAnImageScanError) {
    const UnloadableModulePaths unloadable(QString::fromLatin1(QrDecodingModule::moduleFileName),
                                           modulePath);
    for (const QString& path : unloadable.paths()) {
        // The constructor stands outside the try block, so the load error has to come from
        // steps(). Thrown any earlier, it would escape and fail the test.
        QrDecodingModule module(path);
        try {
            module.steps();
            ADD_FAILURE() << "loaded " << path.toStdString();
        } catch (const ImageScanError& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()),
                      translate(QStringLiteral("scan_module_missing")));
        }
    }
}

} // namespace

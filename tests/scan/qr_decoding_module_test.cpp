#include "scan/qr_decoding_module.h"

#include "browse/qr_png.h"
#include "i18n/translate.h"
#include "scan/packets_in_image.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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
    QTemporaryDir dir;
    const QString notALibrary = dir.filePath(QString::fromLatin1(QrDecodingModule::moduleFileName));
    QFile file(notALibrary);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("not a library") > 0);
    file.close();
    const QString original = QDir::currentPath();
    // Found from the current folder, the real module would load: it must not be looked up there.
    ASSERT_TRUE(QDir::setCurrent(QFileInfo(modulePath).absolutePath()));
    const QString paths[] = {
        dir.filePath(QStringLiteral("absent/") + QrDecodingModule::moduleFileName),
        notALibrary,
        QString::fromLatin1(QrDecodingModule::moduleFileName),
        QStringLiteral("./") + QrDecodingModule::moduleFileName,
    };
    for (const QString& path : paths) {
        QrDecodingModule module(path);
        try {
            module.steps();
            ADD_FAILURE() << "loaded " << path.toStdString();
        } catch (const ImageScanError& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()),
                      translate(QStringLiteral("scan_module_missing")));
        }
    }
    QDir::setCurrent(original);
}

} // namespace

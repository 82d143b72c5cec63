// The hostile files of the decode benchmark, through the decoder process: each ends with a
// message, under limits short enough for a test.
#include "scan/packets_in_image.h"
#include "tests/scan/decoder_under_test.h"
#include "tests/sheet_photos/hostile_files.h"

#include "i18n/translate.h"

#include <gtest/gtest.h>

namespace {
using namespace std::chrono_literals;

QString scanError(const QByteArray& bytes, const DecoderLimits& limits) {
    try {
        findPacketsInImage(bytes, buildTreeDecoder(limits));
    } catch (const ImageScanError& error) {
        return QString::fromUtf8(error.what());
    }
    return QStringLiteral("no error");
}

TEST(HostileFilesTest, EachEndsWithAMessage) {
    const DecoderLimits limits{2s, 200ms};
    const QList<HostileFile> files = hostileFiles();
    const QString jpegRefused = translate(QStringLiteral("scan_jpeg_scans"),
                                          {{QStringLiteral("scans"), QStringLiteral("20000")},
                                           {QStringLiteral("max"), QStringLiteral("100")}});
    const QString budgetSpent = translate(QStringLiteral("scan_pdf_budget"),
                                          {{QStringLiteral("pages"), QStringLiteral("0")}});
    const QString tooLong = translate(QStringLiteral("scan_too_long"));
    // Poppler asks whether to stop between the page's own operations, never inside a form it
    // draws, nor inside one image: those two run into the wall clock.
    const QStringList expected = {jpegRefused, tooLong, budgetSpent, tooLong};
    ASSERT_EQ(files.size(), expected.size());
    for (qsizetype index = 0; index < files.size(); ++index) {
        SCOPED_TRACE(files[index].name.toStdString());
        EXPECT_EQ(scanError(files[index].bytes, limits).toStdString(),
                  expected[index].toStdString());
    }
}

} // namespace

/*
 * Measures the rendered QR image pixel by pixel, then has a scanner read it. The test finds the
 * top-left finder pattern, works out the module size and the number of modules from it, and checks
 * these against the image side. That catches smoothed edges, an off-centre code or a thin quiet
 * zone, which a tolerant scanner might still accept.
 */
#include "browse/qr_png.h"

#include "browse/sheet_common.h"
#include "sheet_test_support.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct QrCase {
    const char* name;
    QString text;
    int side;
};

// Where the code's dark modules start and how wide one module is, read from the top-left
// finder pattern: its top edge is a run of seven dark modules.
struct Grid {
    // These defaults mean that no dark pixel was found; the test stops on a module size of 0
    // before dividing by it.
    int offset = -1;
    int moduleSize = 0;
};

// Scanning row by row, the first black pixel is the top-left corner of the finder pattern. A run
// of 77 black pixels from there means modules 11 pixels wide.
Grid findGrid(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) == 0) {
                int run = 0;
                while (x + run < image.width() && qGray(image.pixel(x + run, y)) == 0)
                    ++run;
                EXPECT_EQ(x, y) << "the finder pattern is not on the diagonal";
                return {x, run / 7};
            }
    return {};
}

bool onlyBlackAndWhite(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const int gray = qGray(image.pixel(x, y)); gray != 0 && gray != 255)
                return false;
    return true;
}

class RenderQrPngTest : public ::testing::TestWithParam<QrCase> {};

TEST_P(RenderQrPngTest, SharpModulesCentredInAQuietZoneAndReadableByAScanner) {
    const QByteArray png = renderQrPng(GetParam().text, GetParam().side);
    QImage image;
    ASSERT_TRUE(image.loadFromData(png, "PNG"));
    ASSERT_EQ(image.size(), QSize(GetParam().side, GetParam().side));
    EXPECT_TRUE(onlyBlackAndWhite(image)) << "modules must not be smoothed";

    const Grid grid = findGrid(image);
    ASSERT_GT(grid.moduleSize, 0);
    // With a side of 333, a code of 21 modules gets 333 / 29 = 11 pixels each and starts at (333 -
    // 231) / 2 = 51. Reading it back, (333 - 102) / 11 gives 21 again.
    const int modules = (GetParam().side - 2 * grid.offset) / grid.moduleSize;
    // A QR code is 17 + 4 * version modules wide, so 21, 25, 29 and so on.
    EXPECT_EQ((modules - 17) % 4, 0) << "not a whole QR version: " << modules;
    // The 8 extra modules are the quiet zone, four on each side.
    EXPECT_EQ(grid.moduleSize, GetParam().side / (modules + 8));
    EXPECT_EQ(grid.offset, (GetParam().side - modules * grid.moduleSize) / 2);
    EXPECT_GE(grid.offset, 4 * grid.moduleSize);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("qr.png"));
    ASSERT_TRUE(image.save(path));
    EXPECT_EQ(scanQr(path), GetParam().text.toUtf8());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderQrPngTest,
    ::testing::Values(QrCase{"PacketForTheHtmlSheet",
                             packetJsonText(samplePacket(QStringLiteral("Ledger"))), 1440},
                      QrCase{"PacketForThePdfSheet",
                             packetJsonText(samplePacket(QStringLiteral("Ledger"))), 1200},
                      QrCase{"SideNotAMultipleOfTheModules", QStringLiteral("short"), 333},
                      QrCase{"NonAsciiBytesUnchanged", QStringLiteral("Été ✓ \U0001F600 ñ"), 500}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RenderQrPngFailureTest, TextBeyondTheLargestCodeOrSideTooSmall) {
    // Version 40 at level L holds 2953 bytes.
    EXPECT_THROW(renderQrPng(QString(2954, QLatin1Char('x')), 1440), SheetError);
    EXPECT_NO_THROW(renderQrPng(QString(2953, QLatin1Char('x')), 1440));
    // Even the smallest code needs 21 + 8 = 29 modules, so 20 pixels leave less than one pixel for
    // each.
    EXPECT_THROW(renderQrPng(QStringLiteral("short"), 20), SheetError);
}

} // namespace

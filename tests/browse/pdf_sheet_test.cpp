/*
 * Checks the PDF sheet from its layout rules up to the printed page. Small tests cover the text
 * style thresholds and the column layout directly. The rest build a real sheet through
 * PdfSheetFile, which saves it to a temporary folder and runs the poppler tools on it, then look
 * at the page, fonts, images, extracted text and a scan of the rendered page. Comparisons of long
 * or wrapped text go through withoutSpaces, as line breaks in the extracted text follow the
 * layout.
 */
#include "browse/pdf_sheet.h"

#include "browse/pdf_column.h"
#include "browse/qr_png.h"
#include "browse/sheet_common.h"
#include "i18n/translate.h"
#include "sheet_test_support.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>

#include <gtest/gtest.h>

namespace {

struct StyleCase {
    int lineCount;
    PacketTextStyle expected;
};

class PacketTextStyleTest : public ::testing::TestWithParam<StyleCase> {};

TEST_P(PacketTextStyleTest, ShrinksWithTheNumberOfLines) {
    EXPECT_EQ(packetTextStyle(GetParam().lineCount), GetParam().expected);
}

// Each threshold is tested from both sides: 9 and 10 lines for the smaller first value, 13 and 14
// for the smaller second one.
INSTANTIATE_TEST_SUITE_P(Thresholds, PacketTextStyleTest,
                         ::testing::Values(StyleCase{1, {7.5, 1.2}}, StyleCase{9, {7.5, 1.2}},
                                           StyleCase{10, {7, 1.0}}, StyleCase{13, {7, 1.0}},
                                           StyleCase{14, {7, 0.4}}, StyleCase{40, {7, 0.4}}));

// Taking the text by value leaves the caller's string as it was. Both sides of a comparison need
// this treatment, or wrapping alone would make them differ.
QString withoutSpaces(QString text) {
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return text.remove(space);
}

// A PDF sheet built the way the export does it (QR at 1200 pixels, on a worker thread), saved
// into a temporary folder so the poppler tools can read it.
class PdfSheetFile {
public:
    // Building happens in the constructor, so a finished object has a complete file on disk and a
    // failed save throws instead of leaving the tools to read a partial PDF.
    explicit PdfSheetFile(const SeedPacket& packet) {
        ensureGuiApplication();
        // The worker gets its own copy of the packet. Calling result() waits for it and passes on
        // an exception thrown while building.
        const QByteArray pdf =
            QtConcurrent::run([packet] {
                return buildPdfSheet(packet, renderQrPng(packetJsonText(packet), 1200));
            }).result();
        QFile file(path());
        if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
            throw std::runtime_error("cannot save the PDF sheet");
    }
    QString path() const { return dir_.filePath(QStringLiteral("sheet.pdf")); }
    // The PDF path goes after the given arguments, so "-list" for pdfimages becomes "-list
    // <path>". Tools that need something after the path, such as an output name, are run directly.
    QString tool(const char* program, QStringList arguments = {}) const {
        return QString::fromUtf8(runTool(QLatin1String(program), arguments << path()));
    }
    QString text() const {
        // The final "-" sends the text to standard output, which runTool returns.
        return QString::fromUtf8(
            runTool(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                  path(), QStringLiteral("-")}));
    }
    // The page as a 150 dpi PNG, as a phone camera would see the printed sheet.
    QString renderPage() const {
        // With -singlefile, pdftoppm adds ".png" to this stem but no page number, which makes the
        // returned name predictable.
        const QString stem = dir_.filePath(QStringLiteral("page"));
        runTool(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                 QStringLiteral("-singlefile"), path(), stem});
        return stem + QStringLiteral(".png");
    }

private:
    // Deletes the folder with the object, so paths from path() and renderPage() are good only
    // while the PdfSheetFile lives.
    QTemporaryDir dir_;
};

TEST(PdfColumnTest, TheFlexibleSpaceKeepsItsMinimumWhenTheContentIsScaledDown) {
    const struct {
        qreal content;
        // In the first case the space takes what is left of the 700 high page: 700 - 300 - 1 =
        // 399. In the second, 950 + 12 + 1 = 963 doesn't fit, so the column is scaled down and the
        // space stays at its minimum of 12, measured in unscaled units.
        qreal expectedGap;
    } cases[] = {{300, 700 - 300 - 1}, {950, 12}};
    for (const auto& c : cases) {
        std::vector<qreal> tops;
        const auto record = [&tops](QPainter&, qreal top) { tops.push_back(top); };
        PdfColumn column;
        column.add(c.content, record); // everything down to the packet box
        column.addFlexibleSpace(12);
        column.add(1, record); // the footer rule
        QImage page(100, 700, QImage::Format_RGB32);
        QPainter painter(&page);
        column.paint(painter, QSizeF(100, 700));
        // Two blocks record a top and the flexible space records none; the check also guards the
        // indexing below.
        ASSERT_EQ(tops.size(), 2u);
        EXPECT_DOUBLE_EQ(tops[1] - (tops[0] + c.content), c.expectedGap) << c.content;
    }
}

class PdfSheetTest : public ::testing::TestWithParam<int> {};

TEST_P(PdfSheetTest, OneA4PageWithEmbeddedFontsLosslessQrAndExactPacketText) {
    const SeedPacket packet =
        samplePacket(QStringLiteral("Coffre été ✓ ").repeated(16).left(GetParam()));
    const PdfSheetFile sheet(packet);

    const QString info = sheet.tool("pdfinfo");
    // Multiline mode lets ^ and $ match at each line of the pdfinfo output, so "1" must be the
    // whole page count and not the start of "12".
    EXPECT_TRUE(info.contains(
        QRegularExpression(QStringLiteral("^Pages:\\s+1$"), QRegularExpression::MultilineOption)))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("^Page size:.*\\(A4\\)$"),
                                                 QRegularExpression::MultilineOption)));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("^Title:\\s+Quillmark Backup$"),
                                                 QRegularExpression::MultilineOption)));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("^Producer:\\s+Quillmark"),
                                                 QRegularExpression::MultilineOption)));

    const QString fonts = sheet.tool("pdffonts");
    // The word boundary also matches after the "+" of a subset prefix, as in
    // "ABCDEF+JetBrainsMono-Bold".
    for (const char* face : {"JetBrainsMono-Regular", "JetBrainsMono-Bold"})
        EXPECT_TRUE(fonts.contains(
            QRegularExpression(QStringLiteral("\\b%1 .* yes ").arg(QLatin1String(face)))))
            << face << " not embedded:\n"
            << fonts.toStdString();

    // One image, stored losslessly: a JPEG'd QR code blurs its modules.
    const QStringList images = sheet.tool("pdfimages", {QStringLiteral("-list")})
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                   .mid(2);
    // The listing starts with two heading lines, which mid(2) drops, so each line left stands for
    // one image.
    ASSERT_EQ(images.size(), 1);
    EXPECT_FALSE(images.first().contains(QStringLiteral("jpeg"))) << images.first().toStdString();

    // The text to copy by hand is all there, character for character.
    EXPECT_TRUE(withoutSpaces(sheet.text())
                    .contains(withoutSpaces(wrapPacketText(packetJsonText(packet)))));

    // As a phone would, from the printed page.
    EXPECT_EQ(scanQr(sheet.renderPage()), packetJsonText(packet).toUtf8());
}

INSTANTIATE_TEST_SUITE_P(LabelLengths, PdfSheetTest, ::testing::Values(6, 200));

TEST(PdfSheetLanguageTest, FrenchLabelsInCapitalsFixedLabelsUnchanged) {
    const LanguageScope french(QStringLiteral("fr"));
    // The temporary PdfSheetFile lives until the end of this statement, long enough for text() to
    // read its file.
    const QString text = withoutSpaces(PdfSheetFile(samplePacket(QStringLiteral("Ledger"))).text());
    // These labels are translated and printed in capitals, so the expected text is the French
    // translation in upper case, with its spaces removed like those of the page.
    for (const char* key :
         {"export_algorithm", "export_field_hint", "export_field_place", "export_howto"})
        EXPECT_TRUE(text.contains(withoutSpaces(translate(QLatin1String(key)).toUpper()))) << key;
    for (const char* label : {"ID", "LABEL", "KDF", "DATE"})
        EXPECT_TRUE(text.contains(QLatin1String(label))) << label;
}

// The quoted tail ends each label, so whether it appears tells if the row was cut before its end.
struct LabelCutCase {
    const char* name;
    QString label;
    bool tailShown;
};

class PdfLabelCutTest : public ::testing::TestWithParam<LabelCutCase> {};

// The label row holds two lines at most. The tail "TAIL" in quotes is searched for as written:
// the packet text box shows it JSON-escaped (\"TAIL\"), so only the label row can match.
TEST_P(PdfLabelCutTest, LabelRowStopsAfterTwoLines) {
    const QString text = PdfSheetFile(samplePacket(GetParam().label)).text();
    EXPECT_EQ(text.contains(QStringLiteral("\"TAIL\"")), GetParam().tailShown)
        << text.toStdString();
}

// The labels are 13, 76 and 146 characters long, tail included. The middle one needs the second
// line, and the last one runs past it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PdfLabelCutTest,
    ::testing::Values(
        LabelCutCase{"OneLine", QStringLiteral("Ledger \"TAIL\""), true},
        LabelCutCase{"TwoLines",
                     QStringLiteral("Ledger ").repeated(10) + QStringLiteral("\"TAIL\""), true},
        LabelCutCase{"ThreeLines",
                     QStringLiteral("Ledger ").repeated(20) + QStringLiteral("\"TAIL\""), false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

/*
 * Checks the HTML sheet both as text and as something a scanner can use. One test compares the
 * whole document with a fixture whose {key} placeholders are filled from the current translations,
 * while others look for single rows, outside references and the embedded QR image. The last one
 * goes full circle: packet to QR image, image to base64 inside the HTML, then back out to a PNG
 * file that scanQr reads.
 */
#include "browse/html_sheet.h"

#include "browse/qr_png.h"
#include "i18n/translate.h"
#include "sheet_test_support.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Passed in explicitly, so the document compared with the fixture doesn't change with the clock.
const QDateTime exportTime(QDate(2025, 1, 15), QTime(10, 20, 30), QTimeZone::utc());

// The expected document, with each translated text written as {key}.
QString expectedSheet(const QString& fixture) {
    QFile file(QStringLiteral(QUILLMARK_FIXTURES "/browse/") + fixture);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing fixture " + fixture.toStdString());
    QString text = QString::fromUtf8(file.readAll());
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1); // the editor's final line break; the sheet has none
    // Matches braces around a bare key of lower-case letters and underscores, so a style rule such
    // as {margin:0} stays as it is.
    static const QRegularExpression key(QStringLiteral("\\{([a-z_]+)\\}"));
    QString filled;
    // End of the previous placeholder. For "a{key}b" the loop copies "a", adds the translation and
    // sets this to 6, and the return adds the remaining "b".
    qsizetype last = 0;
    for (const auto& match : key.globalMatch(text)) {
        filled += text.mid(last, match.capturedStart() - last);
        filled += escapeHtml(translate(match.captured(1)));
        last = match.capturedEnd();
    }
    return filled + text.mid(last);
}

TEST(EscapeHtmlTest, EscapesAmpersandFirstAndLeavesQuotes) {
    // If the ampersand came last, "<" would first become "&lt;" and then "&amp;lt;".
    EXPECT_EQ(escapeHtml(QStringLiteral("<b>&")), QStringLiteral("&lt;b&gt;&amp;"));
    EXPECT_EQ(escapeHtml(QStringLiteral("&lt; \"'")), QStringLiteral("&amp;lt; \"'"));
}

// Element order, one element per line, the whole style sheet, escaping of every value (the
// label "<b>&" in its row and inside the packet text) and no final line break.
TEST(BuildHtmlSheetTest, WritesTheWholeDocument) {
    // Has to be in place before expectedSheet runs too, since that fills the placeholders through
    // translate.
    const LanguageScope english(QStringLiteral("en"));
    const QString html =
        buildHtmlSheet(samplePacket(QStringLiteral("<b>&")), QStringLiteral("iVBORw0KGgo="),
                       QStringLiteral("9.9.9"), exportTime);
    EXPECT_EQ(html, expectedSheet(QStringLiteral("sheet_en.html")));
}

TEST(BuildHtmlSheetTest, SpanishSheetKeepsFixedLabelsInEnglish) {
    const LanguageScope spanish(QStringLiteral("es"));
    const QString html = buildHtmlSheet(samplePacket({}), {}, QStringLiteral("1.0"), exportTime);
    EXPECT_TRUE(html.contains(QStringLiteral("<html lang=\"es\">")));
    for (const QString& row :
         {QStringLiteral("<tr><th>ID</th><td>3f2a9c1e-7b4d-4e21-9a6f-0c8d2e5b7a13</td></tr>"),
          QStringLiteral("<tr><th>Label</th><td>") +
              escapeHtml(translate(QStringLiteral("export_no_label"))) +
              QStringLiteral("</td></tr>"),
          QStringLiteral("<tr><th>KDF</th><td>PBKDF2-SHA512 (600000 ") +
              escapeHtml(translate(QStringLiteral("export_iterations"))) +
              QStringLiteral(")</td></tr>"),
          QStringLiteral("<tr><th>Date</th><td>2025-03-14T09:26:53.589793Z</td></tr>")})
        EXPECT_TRUE(html.contains(row)) << row.toStdString();
}

// Every reference in the file points into the file itself.
TEST(BuildHtmlSheetTest, ReferencesNothingOutside) {
    const QString html = buildHtmlSheet(samplePacket(QStringLiteral("Ledger")),
                                        QStringLiteral("AAAA"), QStringLiteral("1.0"));
    // Only the src and href alternative fills the second group. A match on url(, @import, <script
    // or <link leaves it empty, so it fails the "data:" check just by being present.
    static const QRegularExpression reference(
        QStringLiteral("(src|href)\\s*=\\s*\"([^\"]*)\"|url\\(|@import|<script|<link"));
    for (const auto& match : reference.globalMatch(html))
        EXPECT_TRUE(match.captured(2).startsWith(QStringLiteral("data:")))
            << match.captured(0).toStdString();
}

class HtmlSheetQrTest : public ::testing::TestWithParam<int> {};

// As a phone would: the QR image embedded in the exported file gives back the packet text.
TEST_P(HtmlSheetQrTest, EmbeddedQrDecodesToThePacketText) {
    // The repeated text has 13 characters, 208 in all, cut to the parameter: 6 gives the plain
    // "Coffre", 200 a long label with accents and a check mark, and so a denser code.
    const SeedPacket packet =
        samplePacket(QStringLiteral("Coffre été ✓ ").repeated(16).left(GetParam()));
    const QString html = buildHtmlSheet(
        packet, QString::fromLatin1(renderQrPng(packetJsonText(packet), 1440).toBase64()),
        QStringLiteral("1.0"));

    static const QRegularExpression image(
        QStringLiteral("<img src=\"data:image/png;base64,([A-Za-z0-9+/=]+)\""));
    const QRegularExpressionMatch match = image.match(html);
    ASSERT_TRUE(match.hasMatch());
    QTemporaryDir dir;
    QFile png(dir.filePath(QStringLiteral("qr.png")));
    ASSERT_TRUE(png.open(QIODevice::WriteOnly));
    png.write(QByteArray::fromBase64(match.captured(1).toLatin1()));
    // Flushes the buffered bytes, so that scanQr finds the complete image when it opens the file
    // by name.
    png.close();
    EXPECT_EQ(scanQr(png.fileName()), packetJsonText(packet).toUtf8());
}

INSTANTIATE_TEST_SUITE_P(LabelLengths, HtmlSheetQrTest, ::testing::Values(6, 200));

} // namespace

/*
 * Produces a packet's printable sheet as PDF bytes. buildPdfSheet decodes the QR image and sets up
 * an A4 writer, composeSheet then feeds a SheetComposer the content from top to bottom, and the
 * composer turns each piece into a measured item of a PdfColumn. Nothing is painted until the
 * column is complete, since its total height decides the scaling and the flexible space. The
 * finished bytes then pass through withPdfProducer. Sizes are written in points and converted to
 * writer units inside the composer, so the page layout must be set before the composer is created.
 */
#include "browse/pdf_sheet.h"

#include "browse/pdf_column.h"
#include "browse/pdf_producer.h"
#include "browse/pdf_text_block.h"
#include "browse/sheet_common.h"
#include "browse/sheet_fonts.h"
#include "i18n/translate.h"
#include "vault/seed_packet.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <optional>

namespace {

namespace colour {
// These six colours equal the custom properties at the top of the style sheet in html_sheet.cpp;
// change both so that the two kinds of sheet keep the same look.
const QColor ink(0x11, 0x11, 0x16);
const QColor ink2(0x3F, 0x3F, 0x4B);
const QColor ink3(0x5E, 0x5E, 0x72);
const QColor rule(0xE2, 0xE2, 0xEA);
const QColor accent(0x6D, 0x28, 0xD9);
const QColor alert(0xC0, 0x18, 0x2B);
} // namespace colour

// Lengths below are in points.
constexpr qreal marginX = 48;
constexpr qreal marginY = 34;
constexpr qreal ruleThickness = 0.6;
constexpr qreal fieldLabelWidth = 150;
constexpr qreal fieldPadding = 3.5;
constexpr qreal fillRowHeight = 16;
constexpr qreal bodyLineSpacing = 1.5;
constexpr qreal stepNumberWidth = 14;
constexpr qreal qrSide = 300;
constexpr qreal packetPaddingX = 12;
constexpr qreal packetPaddingY = 9;

QString text(const char* key) {
    return translate(QLatin1String(key));
}

// Device units that one unit of absolute letter spacing adds between two characters. Qt scales
// absolute spacing by the device's resolution over the screen's, so it is measured rather than
// derived from a screen the sheet does not depend on.
qreal letterSpacingScale(QPaintDevice& device) {
    // Measures the same two letters with and without a spacing of 100 and divides the difference
    // by the 200 units asked for. If the spaced text is 2500 device units wider, the scale is
    // 12.5. A large probe keeps rounding in the metrics small next to the result.
    constexpr qreal probe = 100;
    QFont spaced;
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, probe);
    const QString sample = QStringLiteral("MM");
    const qreal added = QFontMetricsF(spaced, &device).horizontalAdvance(sample) -
                        QFontMetricsF(QFont(), &device).horizontalAdvance(sample);
    // The fallback of 1.0 protects style, which divides by this value.
    return added > 0 ? added / (sample.size() * probe) : 1.0;
}

// Builds the column of the sheet on one PDF writer; converts points to the writer's units.
class SheetComposer {
public:
    // Resolution and width are read once here, so later changes to the writer's layout would go
    // unnoticed. The width is that of the area inside the margins, and x = 0 in the paint
    // callbacks is its left edge. Those callbacks capture this composer, so it must stay in place
    // and alive until the column has been painted.
    explicit SheetComposer(QPdfWriter& writer)
        : writer_(writer)
        , perPoint_(writer.resolution() / 72.0)
        , width_(writer.width())
        , fonts_(sheetFonts())
        , spacingPerUnit_(letterSpacingScale(writer)) {}

    const PdfColumn& column() const { return column_; }

    void gap(qreal points) { column_.addGap(pt(points)); }
    void flexibleSpace(qreal minimumPoints) { column_.addFlexibleSpace(pt(minimumPoints)); }

    void band(qreal thickness, const QColor& fill) {
        const qreal height = pt(thickness);
        column_.add(height, [this, height, fill](QPainter& painter, qreal top) {
            painter.fillRect(QRectF(0, top, width_, height), fill);
        });
    }

    // The block is laid out at once, because its height depends on how the text wraps, and the
    // callback keeps a copy of it. What is measured is therefore exactly what is drawn.
    void line(const QString& content, const TextStyle& style) {
        const TextBlock block(content, style, width_, &writer_);
        column_.add(block.height(), [block](QPainter& painter, qreal top) {
            block.draw(painter, {0, top});
        });
    }

    // A ruled row: label on the left in capitals, value (or room to write) on the right.
    void field(const QString& label, const QString& value, int maxLines = 0) {
        // The label has its own column of 150 points and wraps inside it, so a long translation
        // makes the row taller instead of running into the value.
        const TextBlock name(label.toUpper(), style(7.5, true, 1.1, colour::accent),
                             pt(fieldLabelWidth), &writer_);
        // Stays empty for an empty value, which leaves a blank space 16 points high for
        // handwriting. Such a row is 3.5 + 16 + 3.5 = 23 points high, unless its label needs more.
        std::optional<TextBlock> content;
        qreal contentHeight = pt(fillRowHeight);
        if (!value.isEmpty()) {
            TextStyle valueStyle = style(9, false, 0, colour::ink, bodyLineSpacing);
            valueStyle.maxLines = maxLines;
            content.emplace(value, valueStyle, width_ - pt(fieldLabelWidth), &writer_);
            contentHeight = content->height();
        }
        const qreal padding = pt(fieldPadding);
        const qreal height = padding + std::max(name.height(), contentHeight) + padding;
        // Each row draws only the line above it, so the caller has to close the last row with a
        // band of its own.
        column_.add(height, [this, name, content, padding](QPainter& painter, qreal top) {
            painter.fillRect(QRectF(0, top, width_, pt(ruleThickness)), colour::rule);
            name.draw(painter, {0, top + padding});
            if (content)
                content->draw(painter, {pt(fieldLabelWidth), top + padding});
        });
    }

    void step(const QString& number, const QString& content) {
        const TextBlock digit(number, style(8, true, 0, colour::accent), pt(stepNumberWidth),
                              &writer_);
        const TextBlock body(content, style(8, false, 0, colour::ink2, bodyLineSpacing),
                             width_ - pt(stepNumberWidth), &writer_);
        // The space above belongs to the step itself, which keeps consecutive steps apart without
        // a gap call between them.
        const qreal above = pt(3);
        column_.add(above + std::max(digit.height(), body.height()),
                    [this, digit, body, above](QPainter& painter, qreal top) {
                        digit.draw(painter, {0, top + above});
                        body.draw(painter, {pt(stepNumberWidth), top + above});
                    });
    }

    // Reserves a square of 300 points whatever the picture's shape and centres the picture in it.
    // A square code fills it; a picture twice as wide as high becomes 300 by 150 and starts 75
    // points down.
    void image(const QImage& picture) {
        const QSizeF size =
            QSizeF(picture.size()).scaled(pt(qrSide), pt(qrSide), Qt::KeepAspectRatio);
        column_.add(pt(qrSide), [this, picture, size](QPainter& painter, qreal top) {
            const QPointF corner((width_ - size.width()) / 2,
                                 top + (pt(qrSide) - size.height()) / 2);
            painter.drawImage(QRectF(corner, size), picture);
        });
    }

    void packetBox(const QString& packetText) {
        // Counts the line breaks already in the text, so 10 breaks mean 11 lines. Further wrapping
        // by the text block is not counted; it still adds to the block's measured height.
        const int lineCount = static_cast<int>(packetText.count(QLatin1Char('\n'))) + 1;
        const PacketTextStyle sizing = packetTextStyle(lineCount);
        const TextBlock block(packetText,
                              style(sizing.size, false, 0.2, colour::ink, sizing.extraLineSpacing),
                              width_ - 2 * pt(packetPaddingX), &writer_);
        const qreal height = block.height() + 2 * pt(packetPaddingY);
        column_.add(height, [this, block, height](QPainter& painter, qreal top) {
            const qreal border = pt(ruleThickness);
            painter.setPen(QPen(colour::rule, border));
            painter.setBrush(Qt::NoBrush);
            // A pen is centred on the outline it draws, so the rectangle is inset by half the
            // border on each side. Otherwise half of the line would fall outside the item and the
            // page width.
            painter.drawRect(
                QRectF(border / 2, top + border / 2, width_ - border, height - border));
            block.draw(painter, {pt(packetPaddingX), top + pt(packetPaddingY)});
        });
    }

    TextStyle style(qreal size, bool bold, qreal letterSpacing, const QColor& ink,
                    qreal extraLineSpacing = 0) const {
        // Without the sheet's own fonts the default font is used, and the layout still fits
        // because every block is measured with the font it gets.
        QFont font = fonts_ ? QFont(bold ? fonts_->boldFamily : fonts_->regularFamily) : QFont();
        font.setPointSizeF(size);
        font.setBold(bold);
        // Divides out the scaling Qt will apply. At 1200 dpi a point is 16.67 units, so 3 points
        // are 50; with a measured scale of 12.5 the font is given 4, which Qt turns back into 50.
        font.setLetterSpacing(QFont::AbsoluteSpacing, pt(letterSpacing) / spacingPerUnit_);
        font.setHintingPreference(QFont::PreferNoHinting);
        // No ligatures or contextual alternates: "==" and "//" must stay two characters each.
        font.setStyleStrategy(QFont::PreferNoShaping);
        return TextStyle{font, ink, pt(extraLineSpacing)};
    }

private:
    qreal pt(qreal points) const { return points * perPoint_; }

    QPdfWriter& writer_;
    qreal perPoint_;
    qreal width_;
    std::optional<SheetFonts> fonts_;
    qreal spacingPerUnit_;
    PdfColumn column_;
};

// The order of the calls is the order on the page. Nothing is drawn here, and the column only
// grows, so a composer serves for one sheet.
void composeSheet(SheetComposer& sheet, const SeedPacket& packet, const QImage& qr) {
    const QString packetText = wrapPacketText(packetJsonText(packet));
    const QString kdf = packet.kdf + QStringLiteral(" (") + QString::number(packet.kdfIterations) +
                        QLatin1Char(' ') + text("export_iterations") + QLatin1Char(')');

    sheet.band(2, colour::accent);
    sheet.gap(12);
    sheet.line(QStringLiteral("QUILLMARK BACKUP"), sheet.style(12.5, true, 3, colour::ink));
    sheet.gap(6);
    sheet.line(text("export_date_prefix") + QLatin1Char(' ') + issuedAt() + QStringLiteral(" UTC"),
               sheet.style(8, false, 0.4, colour::ink3));
    sheet.gap(10);
    sheet.line(text("export_pw_warn"), sheet.style(8, true, 0, colour::alert, bodyLineSpacing));
    sheet.gap(12);
    sheet.field(QStringLiteral("ID"), packet.id);
    // A label of any length is cut after two lines, so that it cannot push the rest into a smaller
    // scale.
    sheet.field(QStringLiteral("Label"), sheetLabel(packet), 2);
    sheet.field(text("export_algorithm"), packet.algorithm);
    sheet.field(QStringLiteral("KDF"), kdf);
    sheet.field(QStringLiteral("Date"), packet.createdUtc);
    // An empty value makes field leave room to write, here for the password hint and the place of
    // storage.
    sheet.field(text("export_field_hint"), {});
    sheet.field(text("export_field_place"), {});
    sheet.band(ruleThickness, colour::rule);
    sheet.gap(14);
    sheet.image(qr);
    sheet.gap(14);
    sheet.line(text("export_howto").toUpper(), sheet.style(7.5, true, 1.1, colour::accent));
    sheet.gap(5);
    sheet.step(QStringLiteral("1"), text("export_step_app"));
    sheet.step(QStringLiteral("2"), text("export_scan_hint"));
    sheet.step(QStringLiteral("3"), text("export_step_pwd"));
    sheet.gap(12);
    sheet.packetBox(packetText);
    // The only flexible space of the sheet: it takes the spare height and so sets the footer at
    // the bottom. When there is none to spare, 12 points remain, scaled with everything else.
    sheet.flexibleSpace(12);
    sheet.band(ruleThickness, colour::rule);
    sheet.gap(8);
    sheet.line(QStringLiteral("Quillmark v") + appVersion() + QStringLiteral(" - ") +
                   text("export_footer"),
               sheet.style(7.5, false, 0.4, colour::ink3));
}

// Names the format explicitly, so image data of another kind is refused. A null image would
// otherwise give a sheet with an empty square where the code belongs.
QImage decodePng(const QByteArray& png) {
    QImage image = QImage::fromData(png, "PNG");
    if (image.isNull())
        throw SheetError("the QR image cannot be decoded");
    return image;
}

} // namespace

PacketTextStyle packetTextStyle(int lineCount) {
    if (lineCount <= 9)
        return {7.5, 1.2};
    // 10 to 13 lines get 7 points with 1.0 extra, from 14 on only 0.4. Up to 9 lines keep the
    // larger 7.5 with 1.2.
    return {7, lineCount <= 13 ? 1.0 : 0.4};
}

QByteArray buildPdfSheet(const SeedPacket& packet, const QByteArray& qrPng) {
    // Decoding comes first, so a bad image fails before any document is started.
    const QImage qr = decodePng(qrPng);
    QByteArray pdf;
    {
        // The inner block ends the painter, writer and buffer, in that order, before pdf is read
        // again below.
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(marginX, marginY, marginX, marginY),
                                         QPageLayout::Point));
        writer.setTitle(QStringLiteral("Quillmark Backup"));
        SheetComposer sheet(writer);
        composeSheet(sheet, packet, qr);

        QPainter painter;
        // Begins only after composing: the text was measured against the writer alone, and no page
        // is started for content that fails to compose.
        if (!painter.begin(&writer))
            throw SheetError("the PDF document cannot be written");
        // Without it the PDF engine stores images as JPEG, which blurs the QR modules.
        painter.setRenderHint(QPainter::LosslessImageRendering);
        sheet.column().paint(painter, QSizeF(writer.width(), writer.height()));
        // Ending the painter completes the document, so a failure here means that the bytes are
        // unusable and must not be passed on.
        if (!painter.end())
            throw SheetError("the PDF document cannot be written");
    }
    return withPdfProducer(pdf, QStringLiteral("Quillmark"));
}

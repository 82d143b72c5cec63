/*
 * Lays text out once in the constructor and replays that layout in draw, so height and drawing
 * always agree. Copies of a block share one layout, which lets paint callbacks hold blocks by
 * value.
 */
#include "browse/pdf_text_block.h"

#include <QPainter>
#include <QTextLayout>

TextBlock::TextBlock(const QString& text, const TextStyle& style, qreal width, QPaintDevice* device)
    : colour_(style.colour) {
    QString laidOut = text;
    // QTextLayout does not break lines at "\n"; the Unicode line separator does it.
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    layout_ = std::make_shared<QTextLayout>(laidOut, style.font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout_->setTextOption(option);
    layout_->beginLayout();
    for (int count = 0; style.maxLines == 0 || count < style.maxLines; ++count) {
        QTextLine line = layout_->createLine();
        if (!line.isValid())
            break;
        // Extra spacing goes between lines only: three lines of 10 with 2 extra make 34, not 36.
        if (count > 0)
            height_ += style.extraLineSpacing;
        // The width must be set before the height is read, as it decides which text falls on the
        // line.
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height_));
        height_ += line.height();
    }
    layout_->endLayout();
}

void TextBlock::draw(QPainter& painter, QPointF topLeft) const {
    painter.setPen(colour_);
    layout_->draw(&painter, topLeft);
}

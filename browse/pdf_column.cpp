/*
 * Stacks items in the order they are added and paints them downwards in a single pass. Adding only
 * records heights and callbacks; paint first sums the heights, then shares out spare room or
 * shrinks the whole column.
 */
#include "browse/pdf_column.h"

#include <QPainter>

#include <algorithm>

void PdfColumn::add(qreal height, Paint paint) {
    items_.push_back({height, std::move(paint)});
}

void PdfColumn::addGap(qreal height) {
    // The empty callback marks pure space, which paint skips while still moving down by its
    // height.
    items_.push_back({height, {}});
}

void PdfColumn::addFlexibleSpace(qreal minimum) {
    items_.push_back({minimum, {}, true});
}

qreal PdfColumn::fixedHeight() const {
    qreal height = 0;
    for (const Item& item : items_)
        height += item.height;
    return height;
}

void PdfColumn::paint(QPainter& painter, QSizeF page) const {
    const qreal content = fixedHeight();
    // The sum already includes the minimum of a flexible space, so this is purely what is left
    // over. It is zero when the content is too tall.
    const qreal extra = std::max<qreal>(0, page.height() - content);
    painter.save();
    if (content > page.height()) {
        // Content of 1000 on a page 800 high and 500 wide gives a scale of 0.8 and a shift of 50,
        // leaving equal margins left and right. The shift comes before the scaling so that it
        // stays in page units.
        const qreal scale = page.height() / content;
        painter.translate(page.width() * (1 - scale) / 2, 0);
        painter.scale(scale, scale);
    }
    qreal top = 0;
    for (const Item& item : items_) {
        if (item.paint)
            item.paint(painter, top);
        top += item.height + (item.flexible ? extra : 0);
    }
    painter.restore();
}

#pragma once

#include <QSizeF>

#include <functional>
#include <vector>

class QPainter;

// A page laid out as one column, top to bottom. Items are measured before anything is painted,
// so that a flexible space can push what follows it to the foot of the page.
class PdfColumn {
public:
    // Paints an item whose top edge is at `top`.
    using Paint = std::function<void(QPainter& painter, qreal top)>;

    void add(qreal height, Paint paint);
    void addGap(qreal height);
    // Takes all the height the other items leave on the page, and at least `minimum`, so that
    // what it separates never touches even when the content is scaled down to fit.
    void addFlexibleSpace(qreal minimum);

    // Content taller than `page` is scaled down, centred across, so the page holds all of it.
    void paint(QPainter& painter, QSizeF page) const;

private:
    struct Item {
        qreal height = 0;
        Paint paint;
        bool flexible = false;
    };
    qreal fixedHeight() const;

    std::vector<Item> items_;
};

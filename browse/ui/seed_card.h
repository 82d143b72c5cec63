#pragma once

#include <QStyledItemDelegate>

#include <functional>

// Draws one packet of the seeds list as a card: padlock square, label (two lines at most),
// date, location, "AES-256" badge and a delete button whose opacity the list animates.
class SeedCard : public QStyledItemDelegate {
    Q_OBJECT
public:
    // `deleteOpacity(row)` gives the delete button's opacity, 0 (hidden) to 1.
    SeedCard(std::function<double(int)> deleteOpacity, QWidget* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where the delete button lies in a card drawn in `itemRect`.
    static QRect deleteButtonRect(const QRect& itemRect);

private:
    std::function<double(int)> deleteOpacity_;
    QWidget* view_;
};

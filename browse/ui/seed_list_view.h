#pragma once

#include <QListView>
#include <QPersistentModelIndex>

class QVariantAnimation;

// The scrolling list of seed cards. Only the cards in sight are drawn, whatever the number of
// packets. A click opens a card, a click on its delete button (shown while the pointer is over
// the card, fading in and out) asks to delete it; Enter and Delete do the same for the card with
// the keyboard focus.
class SeedListView : public QListView {
    Q_OBJECT
public:
    explicit SeedListView(QWidget* parent = nullptr);

    // Opacity of the delete button of `row`, 0 to 1.
    double deleteOpacity(int row) const;
    int hoveredRow() const { return hovered_.isValid() ? hovered_.row() : -1; }

Q_SIGNALS:
    void openRequested(int row);
    void deleteRequested(int row);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void setHovered(const QModelIndex& index);
    void repaintRow(const QPersistentModelIndex& index);

    QPersistentModelIndex hovered_;
    QPersistentModelIndex leaving_;
    QVariantAnimation* fadeIn_;
    QVariantAnimation* fadeOut_;
};

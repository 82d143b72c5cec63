/*
 * Shows the cards and turns pointer and keyboard input into open and delete requests that carry a
 * row number. Hover events on the viewport reach setHovered, which starts the two fades; each
 * animation step repaints one card, and the delegate asks deleteOpacity how strongly to draw that
 * card's delete button. Two persistent indexes, hovered_ and leaving_, let one button fade in
 * while another fades out.
 */
#include "browse/ui/seed_list_view.h"

#include "browse/ui/seed_card.h"
#include "i18n/translate.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QVariantAnimation>

namespace {
constexpr int fadeMs = 150;
// Cards are laid out in batches so that a list of thousands never blocks the window at once.
constexpr int layoutBatch = 100;

QVariantAnimation* makeFade(QObject* parent) {
    auto* fade = new QVariantAnimation(parent);
    fade->setDuration(fadeMs);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    return fade;
}
} // namespace

SeedListView::SeedListView(QWidget* parent)
    : QListView(parent)
    , fadeIn_(makeFade(this))
    , fadeOut_(makeFade(this)) {
    setObjectName(QStringLiteral("seedList"));
    setItemDelegate(new SeedCard([this](int row) { return deleteOpacity(row); }, this));
    setLayoutMode(QListView::Batched);
    setBatchSize(layoutBatch);
    setResizeMode(QListView::Adjust);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    connect(fadeIn_, &QVariantAnimation::valueChanged, this, [this] { repaintRow(hovered_); });
    connect(fadeOut_, &QVariantAnimation::valueChanged, this, [this] { repaintRow(leaving_); });
}

// The hovered card follows fadeIn_ even after it has finished, which keeps its button at 1. The
// card just left counts only while fadeOut_ runs, and other rows get 0.
double SeedListView::deleteOpacity(int row) const {
    if (hovered_.isValid() && hovered_.row() == row)
        return fadeIn_->currentValue().toDouble();
    if (leaving_.isValid() && leaving_.row() == row &&
        fadeOut_->state() == QAbstractAnimation::Running)
        return fadeOut_->currentValue().toDouble();
    return 0;
}

void SeedListView::setHovered(const QModelIndex& index) {
    if (index == hovered_)
        return;
    if (hovered_.isValid()) {
        leaving_ = hovered_;
        fadeOut_->stop();
        // Starts from the opacity reached so far, so a short visit causes no jump: leaving after
        // 75 of the 150 ms fades from 0.5 to 0. It must be read before fadeIn_ restarts below for
        // the next card.
        fadeOut_->setStartValue(fadeIn_->currentValue());
        fadeOut_->setEndValue(0.0);
        fadeOut_->start();
    }
    hovered_ = index;
    fadeIn_->stop();
    if (hovered_.isValid())
        fadeIn_->start();
}

// A model reset or a removed row makes a persistent index invalid while its fade still runs; there
// is then nothing to repaint.
void SeedListView::repaintRow(const QPersistentModelIndex& index) {
    if (index.isValid())
        viewport()->update(visualRect(index));
}

void SeedListView::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    QListView::mouseReleaseEvent(event);
    // Releases of other buttons and clicks beside the cards ask for nothing.
    if (event->button() != Qt::LeftButton || !index.isValid())
        return;
    if (SeedCard::deleteButtonRect(visualRect(index)).contains(at))
        Q_EMIT deleteRequested(index.row());
    else
        Q_EMIT openRequested(index.row());
}

void SeedListView::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    if (current.isValid()) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Q_EMIT openRequested(current.row());
            // Returning here keeps the key from the base class, so it has one effect.
            return;
        case Qt::Key_Delete:
            Q_EMIT deleteRequested(current.row());
            return;
        default:
            break;
        }
    }
    QListView::keyPressEvent(event);
}

bool SeedListView::viewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        setHovered(indexAt(static_cast<QHoverEvent*>(event)->position().toPoint()));
        break;
    case QEvent::HoverLeave:
        setHovered({});
        break;
    default:
        break;
    }
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        if (index.isValid() && SeedCard::deleteButtonRect(visualRect(index)).contains(help->pos()))
            QToolTip::showText(help->globalPos(), translate(QStringLiteral("delete")), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QListView::viewportEvent(event);
}

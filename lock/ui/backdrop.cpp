#include "lock/ui/backdrop.h"

#include <QCoreApplication>
#include <QGraphicsBlurEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace {
constexpr qreal blurRadius = 24;
// Blurring a quarter-size picture with a quarter of the radius looks the same and is far cheaper.
constexpr int reduction = 4;
} // namespace

QPixmap blurredBackdrop(QWidget* content) {
    // A screen made in this turn of the event loop is laid out only when its posted layout
    // requests are handled: the picture must not show it before that.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QPixmap shot = content->grab();
    if (shot.isNull())
        return {};
    const QPixmap small =
        shot.scaled(shot.size() / reduction, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QGraphicsScene scene;
    auto* item = scene.addPixmap(small);
    auto* blur = new QGraphicsBlurEffect;
    blur->setBlurRadius(blurRadius / reduction);
    blur->setBlurHints(QGraphicsBlurEffect::QualityHint);
    item->setGraphicsEffect(blur);

    QImage blurred(small.size(), QImage::Format_ARGB32_Premultiplied);
    blurred.fill(Qt::transparent);
    QPainter painter(&blurred);
    scene.render(&painter, QRectF(blurred.rect()), QRectF(small.rect()));
    painter.end();
    return QPixmap::fromImage(blurred);
}

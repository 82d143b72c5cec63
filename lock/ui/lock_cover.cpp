/*
 * Lays an opaque sheet with an icon over a window as its child widget. An event filter on the
 * window keeps the sheet at the window's full size and on top of its other children, while the
 * events themselves pass on.
 */
#include "lock/ui/lock_cover.h"

#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/theme_state.h"

#include <QEvent>
#include <QPainter>

LockCover::LockCover(QWidget* window)
    : QWidget(window) {
    setObjectName(QStringLiteral("lockCover"));
    window->installEventFilter(this);
    setGeometry(window->rect());
    raise();
    show();
}

void LockCover::paintEvent(QPaintEvent*) {
    const Palette& palette = activePalette();
    QPainter painter(this);
    painter.fillRect(rect(), palette.pageBackground);
    painter.setPen(palette.mutedText);
    painter.setFont(iconFont(40));
    painter.drawText(rect(), Qt::AlignCenter, icons::text(icons::lock));
}

bool LockCover::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // A new child is stacked above its older siblings and would otherwise lie over the cover.
    if (watched == parent() && event->type() == QEvent::ChildAdded)
        raise();
    return QWidget::eventFilter(watched, event);
}

#include "ui/glyph_icon.h"

#include "ui/fonts.h"
#include "ui/icons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>

QIcon glyphIcon(char16_t icon, int pixelSize, const QColor& color) {
    const qreal ratio = qGuiApp->devicePixelRatio();
    QPixmap pixmap(QSize(pixelSize, pixelSize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(color);
    painter.setFont(iconFont(pixelSize));
    painter.drawText(QRect(0, 0, pixelSize, pixelSize), Qt::AlignCenter, icons::text(icon));
    return QIcon(pixmap);
}

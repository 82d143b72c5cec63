#include "ui/icon_badge.h"

#include "ui/theme_state.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/palette.h"

#include <QPainter>

IconBadge::IconBadge(char16_t icon, int diameter, QWidget* parent)
    : QWidget(parent)
    , icon_(icon) {
    setDiameter(diameter);
}

void IconBadge::setDiameter(int diameter) {
    setFixedSize(diameter, diameter);
}

void IconBadge::paintEvent(QPaintEvent*) {
    const Palette& palette = activePalette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(withAlpha(palette.accent, 0.35), 1));
    painter.setBrush(withAlpha(palette.accent, 0.12));
    painter.drawEllipse(circle);
    painter.setPen(palette.accent);
    painter.setFont(iconFont(width() * 11 / 24));
    painter.drawText(rect(), Qt::AlignCenter, icons::text(icon_));
}

/*
 * Paints a square emblem whose corner radius and glyph scale with the widget: at size 100 the
 * radius is 28 and the glyph size 60.
 */
#include "app/logo_mark.h"

#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/theme_state.h"

#include <QLinearGradient>
#include <QPainter>

LogoMark::LogoMark(int size, QWidget* parent)
    : QWidget(parent) {
    setFixedSize(size, size);
}

void LogoMark::paintEvent(QPaintEvent*) {
    const Palette& palette = activePalette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, palette.gradientStart);
    gradient.setColorAt(1, palette.gradientEnd);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    const qreal radius = width() * 0.28;
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
    // Text is drawn with the pen, so the NoPen used for the borderless square must be replaced
    // before the glyph.
    painter.setPen(fixedColors::onAccent);
    painter.setFont(iconFont(width() * 3 / 5));
    painter.drawText(rect(), Qt::AlignCenter, icons::text(icons::historyEdu));
}

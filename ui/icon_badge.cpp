/*
 * Paints a tinted circle with an icon sized in proportion to it. The palette, the icon size and
 * the stroke width are worked out on every paint, so setDiameter() has only the widget's size to
 * change.
 */
#include "ui/icon_badge.h"

#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/theme_state.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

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
    // Half a pixel of inset keeps the 1 px border, which is centred on the path, inside the
    // widget.
    const QRectF circle = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(withAlpha(palette.accent, 0.35), 1));
    painter.setBrush(withAlpha(palette.accent, 0.12));
    painter.drawEllipse(circle);
    // Multiplies before dividing, as 11 / 24 alone is 0 in integers; a 48 px badge gets a 22 px
    // icon.
    const QFont font = iconFont(width() * 11 / 24);
    if (!outlined_) {
        painter.setPen(palette.accent);
        painter.setFont(font);
        painter.drawText(rect(), Qt::AlignCenter, icons::text(icon_));
        return;
    }
    QPainterPath glyph;
    glyph.addText(0, 0, font, icons::text(icon_));
    // The path was laid out from a baseline at the origin, so its drawn bounds are moved to the
    // middle of the badge.
    glyph.translate(QRectF(rect()).center() - glyph.boundingRect().center());
    // The stroke grows with the badge but stays at least 1.5 px: 48 px gives 1.6, and below 45 px
    // the minimum holds.
    painter.strokePath(glyph, QPen(palette.accent, std::max(1.5, width() / 30.0)));
}

void IconBadge::setOutlined(bool outlined) {
    outlined_ = outlined;
    update();
}

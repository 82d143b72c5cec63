/*
 * Paints an icon on a rounded, tinted square, taking both colours from the tone and the palette in
 * force. Nothing coloured is stored, so a new icon or a change of theme needs no more than a
 * repaint.
 */
#include "ui/icon_box.h"

#include "ui/appearance.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/theme_state.h"

#include <QPainter>

IconBox::IconBox(char16_t icon, Tone tone, int size, QWidget* parent)
    : QWidget(parent)
    , icon_(icon)
    , tone_(tone) {
    setFixedSize(size, size);
    onAppearanceChanged(this, [this] { update(); });
}

void IconBox::setIcon(char16_t icon, Tone tone) {
    icon_ = icon;
    tone_ = tone;
    update();
}

void IconBox::paintEvent(QPaintEvent*) {
    const Palette& palette = activePalette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toneTint(tone_, palette));
    // The corners scale with the box: 48 px gives a radius of about 13.4 px, and the icon below 24
    // px.
    painter.drawRoundedRect(QRectF(rect()), width() * 0.28, height() * 0.28);
    painter.setPen(toneColor(tone_, palette));
    painter.setFont(iconFont(width() / 2));
    painter.drawText(rect(), Qt::AlignCenter, icons::text(icon_));
}

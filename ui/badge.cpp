/*
 * Draws a rounded pill by hand, measuring and painting from the same constants. Setters that can
 * change the width ask the layout for a new size as well as a repaint, while a change of tone or
 * palette only repaints. Colours are looked up at each paint, so nothing has to be cached.
 */
#include "ui/badge.h"

#include "ui/appearance.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/theme_state.h"

#include <QPainter>

namespace {
constexpr int padX = 10;
constexpr int pillHeight = 24;
constexpr int iconSize = 14;
constexpr int dotSize = 6;
constexpr int gap = 6;
} // namespace

Badge::Badge(const QString& text, Tone tone, QWidget* parent)
    : QWidget(parent)
    , tone_(tone) {
    setFont(textFont(12, QFont::Bold));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setText(text);
    onAppearanceChanged(this, [this] { update(); });
}

void Badge::setText(const QString& text) {
    text_ = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void Badge::setTone(Tone tone) {
    tone_ = tone;
    update();
}

void Badge::setIcon(char16_t icon) {
    icon_ = icon;
    updateGeometry();
    update();
}

void Badge::setDot(bool dot) {
    dot_ = dot;
    updateGeometry();
    update();
}

// Width taken before the text, gap included. An icon wins over a dot when both are set, and
// paintEvent() follows the same order.
int Badge::leadWidth() const {
    if (icon_)
        return iconSize + gap;
    return dot_ ? dotSize + gap : 0;
}

// For a text 40 pixels wide: 60 alone, 72 with a dot (6 + 6) and 80 with an icon (14 + 6).
QSize Badge::sizeHint() const {
    return {2 * padX + leadWidth() + fontMetrics().horizontalAdvance(text_), pillHeight};
}

void Badge::paintEvent(QPaintEvent*) {
    const Palette& palette = activePalette();
    const QColor color = toneColor(tone_, palette);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(withAlpha(color, 0.30), 1));
    painter.setBrush(toneTint(tone_, palette));
    // Half a pixel in on each side keeps the one-pixel outline inside the widget and sharp. A
    // height of 24 leaves 23, so the radius of 11.5 makes the ends half circles.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);

    int x = padX;
    if (icon_) {
        painter.setPen(color);
        painter.setFont(iconFont(iconSize));
        painter.drawText(QRect(x, 0, iconSize, height()), Qt::AlignCenter, icons::text(icon_));
    } else if (dot_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(QRectF(x, (height() - dotSize) / 2.0, dotSize, dotSize));
    }
    x += leadWidth();
    painter.setPen(tone_ == Tone::Neutral ? palette.text : color);
    painter.setFont(font());
    painter.drawText(QRect(x, 0, width() - x - padX, height()), Qt::AlignVCenter, text_);
}

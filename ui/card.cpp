/*
 * Paints a rounded surface with a border whose colour and width depend on the highlight. The
 * palette is read at each paint, so an appearance change only needs a repaint.
 */
#include "ui/card.h"

#include "ui/appearance.h"
#include "ui/palette.h"
#include "ui/theme_state.h"

#include <QPainter>

namespace {
constexpr double cornerRadius = 16;
} // namespace

Card::Card(QWidget* parent)
    : QFrame(parent) {
    setContentsMargins(2, 2, 2, 2);
    onAppearanceChanged(this, [this] { update(); });
}

void Card::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    update();
}

void Card::paintEvent(QPaintEvent*) {
    const Palette& palette = activePalette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(highlighted_ ? palette.accent : palette.border, highlighted_ ? 1.5 : 1));
    painter.setBrush(palette.surface);
    // The 0.75 inset is half the widest pen, 1.5, so the highlighted border is not cut off and the
    // card keeps its shape when it changes.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), cornerRadius,
                            cornerRadius);
}

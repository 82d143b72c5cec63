#include "ui/pin_key.h"

#include "ui/fonts.h"
#include "ui/palette.h"
#include "ui/theme_state.h"

#include <QPainter>

namespace {
const QSize regularSize(72, 64);
const QSize compactSize(56, 48);
} // namespace

PinKey::PinKey(const QString& label, bool isIcon, QWidget* parent)
    : QAbstractButton(parent)
    , isIcon_(isIcon) {
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setCompact(false);
}

void PinKey::setCompact(bool compact) {
    compact_ = compact;
    setFixedSize(compact ? compactSize : regularSize);
    update();
}

void PinKey::paintEvent(QPaintEvent*) {
    const Palette& palette = activePalette();
    const bool pressed = isDown() && isEnabled();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(pressed ? palette.accent : palette.border, pressed ? 1.5 : 1));
    painter.setBrush(pressed ? withAlpha(palette.accent, 0.18) : palette.surface);
    painter.drawRoundedRect(box, 16, 16);

    painter.setPen(!isEnabled() ? withAlpha(palette.mutedText, 0.6)
                   : pressed    ? palette.accent
                                : palette.text);
    const int size = compact_ ? 20 : 24;
    painter.setFont(isIcon_ ? iconFont(size) : textFont(size, QFont::DemiBold));
    painter.drawText(rect(), Qt::AlignCenter, text());
}

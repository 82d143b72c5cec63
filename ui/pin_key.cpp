/*
 * Paints one key by hand and lets Return and Enter click it. paintEvent() reads the button's state
 * and the active palette at each repaint, so no colour is stored that could go stale. setCompact()
 * sets the fixed size, and the constructor calls it so that a new key has one from the start.
 */
#include "ui/pin_key.h"

#include "ui/fonts.h"
#include "ui/palette.h"
#include "ui/theme_state.h"

#include <QKeyEvent>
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
    setFocusPolicy(Qt::TabFocus); // a pointer press does not move the focus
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
    const bool focused = hasFocus() && isEnabled();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half of the widest pen, the 3 px focus ring, so that the widget's edge does not cut
    // it off.
    const QRectF box = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    const qreal border = focused ? 3 : pressed ? 1.5 : 1;
    painter.setPen(QPen(pressed || focused ? palette.accent : palette.border, border));
    painter.setBrush(pressed ? withAlpha(palette.accent, 0.18) : palette.surface);
    painter.drawRoundedRect(box, 16, 16);

    painter.setPen(!isEnabled() ? withAlpha(palette.mutedText, 0.6)
                   : pressed    ? palette.accent
                                : palette.text);
    const int size = compact_ ? 20 : 24;
    painter.setFont(isIcon_ ? iconFont(size) : textFont(size, QFont::DemiBold));
    painter.drawText(rect(), Qt::AlignCenter, text());
}

// Space is the button's own key; Enter acts the same way, at once.
void PinKey::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Repeats from a held Enter go to the base class instead of clicking, so holding the key does
    // not enter a run of digits.
    if (enter && !event->isAutoRepeat() && isEnabled())
        click();
    else
        QAbstractButton::keyPressEvent(event);
}

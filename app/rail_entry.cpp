/*
 * Supplies what the side rail's entries share: size, hover state, tooltip, and the geometry and
 * drawing helpers that a subclass combines in its own paintEvent. The expanded flag drives the
 * size hint, the icon position and the tooltip. Measuring and drawing both take the label's width
 * from labelWidth(), so that the reserved height suits the wrapped text.
 */
#include "app/rail_entry.h"

#include "ui/buttons.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/theme_state.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace {
constexpr int padding = 12;
constexpr int glyphSize = 20;
constexpr int gap = 10;
constexpr int radius = 10;
// Function-local statics build the fonts on first use, not during static initialisation before the
// application object exists.
const QFont& labelFont(bool bold) {
    static const QFont regular = textFont(12);
    static const QFont strong = textFont(12, QFont::Bold);
    return bold ? strong : regular;
}
const QFont& shortcutFont() {
    static const QFont font = textFont(10);
    return font;
}
} // namespace

RailEntry::RailEntry(QWidget* parent)
    : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    pressOnEnter(this);
}

void RailEntry::setExpanded(bool expanded) {
    if (expanded == expanded_)
        return;
    expanded_ = expanded;
    // The size hint depends on the flag, so the layout has to ask for it again.
    updateGeometry();
    update();
}

// The height follows from the entry's current width. It is measured in bold, so a label that turns
// bold needs no new height. With 12 padding on each side, a text 16 high gives 40 and is raised to
// 44, while one 32 high gives 56.
QSize RailEntry::sizeHint() const {
    if (!expanded_)
        return {entryHeight, entryHeight};
    // Long labels (Spanish, French) wrap onto a second line rather than being cut.
    const QRect wrapped = QFontMetrics(labelFont(true))
                              .boundingRect(QRect(0, 0, labelWidth(QStringLiteral("Ctrl+0")), 1000),
                                            Qt::TextWordWrap, text());
    return {entryHeight, std::max(entryHeight, wrapped.height() + 2 * padding)};
}

// Handles tooltip requests only for entries without a tooltip of their own; the rest goes to the
// base class.
bool RailEntry::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip || !toolTip().isEmpty())
        return QAbstractButton::event(event);
    if (expanded_)
        QToolTip::hideText(); // the name is written beside the icon
    else
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
    return true;
}

void RailEntry::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    // Subclasses can read the hover state while painting, so each change needs a repaint.
    update();
    QAbstractButton::enterEvent(event);
}

void RailEntry::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

// In a collapsed 44 by 44 entry the icon starts at (44 - 20) / 2 = 12, the same as the expanded
// padding, so it does not shift sideways.
QRectF RailEntry::iconRect() const {
    const qreal top = (height() - glyphSize) / 2.0;
    const qreal left = expanded_ ? padding : (width() - glyphSize) / 2.0;
    return {left, top, glyphSize, glyphSize};
}

QRect RailEntry::textRect() const {
    const int left = padding + glyphSize + gap;
    return {left, 0, width() - left - padding, height()};
}

// An entry 200 wide has a text area of 200 - 42 - 12 = 146; a shortcut 40 wide then leaves 96 for
// the label. The minimum of 1 keeps the width positive in a narrow entry, where the subtraction
// goes below zero.
int RailEntry::labelWidth(const QString& shortcut) const {
    const int shortcutWidth = QFontMetrics(shortcutFont()).horizontalAdvance(shortcut);
    return std::max(1, textRect().width() - shortcutWidth - gap);
}

// An invalid colour leaves out that part. The half-pixel inset keeps the 1 pixel border inside the
// widget instead of clipping its outer half.
void RailEntry::paintFrame(QPainter& painter, const QColor& fill, const QColor& border) const {
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(border.isValid() ? QPen(border, 1) : Qt::NoPen);
    painter.setBrush(fill.isValid() ? QBrush(fill) : Qt::NoBrush);
    painter.drawRoundedRect(frame, radius, radius);
    if (hasFocus()) {
        painter.setPen(QPen(activePalette().accent, 1.5));
        painter.setBrush(Qt::NoBrush);
        // Inset by half the 1.5 pen width, so the ring's outer edge lies on the frame's path.
        painter.drawRoundedRect(frame.adjusted(0.75, 0.75, -0.75, -0.75), radius, radius);
    }
}

void RailEntry::paintTexts(QPainter& painter, const QString& shortcut, const QColor& textColor,
                           const QColor& shortcutColor, bool bold) const {
    const QRect area = textRect();
    QRect label = area;
    // Room for the shortcut is kept even when it is not drawn, so the label does not wrap
    // differently when the shortcut appears.
    label.setWidth(labelWidth(shortcut));
    painter.setFont(labelFont(bold));
    painter.setPen(textColor);
    painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text());
    if (!shortcutColor.isValid())
        return;
    painter.setFont(shortcutFont());
    painter.setPen(shortcutColor);
    painter.drawText(area, Qt::AlignRight | Qt::AlignVCenter, shortcut);
}

void paintRailIcon(QPainter& painter, const QRectF& rect, char16_t icon, const QColor& color,
                   bool filled) {
    const QFont font = iconFont(static_cast<int>(rect.height()));
    if (filled) {
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(rect, Qt::AlignCenter, icons::text(icon));
        return;
    }
    // The outline is the glyph's own contour, so both forms share one shape.
    QPainterPath glyph;
    glyph.addText(0, 0, font, icons::text(icon));
    const QRectF bounds = glyph.boundingRect();
    // addText() places the glyph by its baseline, so its bounds are moved to centre it in the
    // rectangle.
    glyph.translate(rect.center() - bounds.center());
    painter.strokePath(glyph, QPen(color, 1.2));
}

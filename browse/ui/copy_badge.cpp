/*
 * Draws the small rounded pills with an icon and a short text. paintCopyBadge and
 * paintConflictBadge only choose the icon and the palette colour; paintCardPill measures the text,
 * paints, and returns the width so that a caller can place what follows.
 */
#include "browse/ui/copy_badge.h"

#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/palette.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr int iconSize = 12;
constexpr int inner = 7; // padding left and right
constexpr int iconGap = 3;
} // namespace

int paintCardPill(QPainter& painter, char16_t icon, const QString& text, int left, int centreY,
                  const QColor& color) {
    const QFont font = textFont(11, QFont::Bold);
    const QFontMetrics metrics(font);
    const int height = metrics.height() + 2;
    // A text 20 pixels wide gives 7 + 12 + 3 + 20 + 7 = 49.
    const int width = inner + iconSize + iconGap + metrics.horizontalAdvance(text) + inner;
    const QRectF pill(left, centreY - height / 2.0, width, height);
    // The painter belongs to the caller, so its pen, brush and font are put back by the restore
    // below.
    painter.save();
    painter.setPen(QPen(withAlpha(color, 0.5), 1));
    painter.setBrush(withAlpha(color, pillTintAlpha));
    painter.drawRoundedRect(pill.adjusted(0.5, 0.5, -0.5, -0.5), height / 2.0, height / 2.0);
    painter.setPen(color);
    painter.setFont(iconFont(iconSize));
    const QRectF iconRect(pill.left() + inner, pill.top(), iconSize, pill.height());
    painter.drawText(iconRect, Qt::AlignCenter, icons::text(icon));
    painter.setFont(font);
    // This rectangle is wider than the space left in the pill; left alignment keeps the text at
    // its start.
    painter.drawText(QRectF(iconRect.right() + iconGap, pill.top(), width, pill.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.restore();
    return width;
}

int paintCopyBadge(QPainter& painter, const QString& text, int left, int centreY,
                   const Palette& palette) {
    return paintCardPill(painter, icons::contentCopy, text, left, centreY, palette.warning);
}

int paintConflictBadge(QPainter& painter, const QString& text, int left, int centreY,
                       const Palette& palette) {
    return paintCardPill(painter, icons::error, text, left, centreY, palette.error);
}

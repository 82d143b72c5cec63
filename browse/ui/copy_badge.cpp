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

void paintCopyBadge(QPainter& painter, const QString& text, int left, int centreY,
                    const Palette& palette) {
    const QFont font = textFont(11, QFont::Bold);
    const QFontMetrics metrics(font);
    const int height = metrics.height() + 2;
    const int width = inner + iconSize + iconGap + metrics.horizontalAdvance(text) + inner;
    const QRectF pill(left, centreY - height / 2.0, width, height);
    painter.save();
    painter.setPen(QPen(withAlpha(palette.warning, 0.5), 1));
    painter.setBrush(withAlpha(palette.warning, pillTintAlpha));
    painter.drawRoundedRect(pill.adjusted(0.5, 0.5, -0.5, -0.5), height / 2.0, height / 2.0);
    painter.setPen(palette.warning);
    painter.setFont(iconFont(iconSize));
    const QRectF icon(pill.left() + inner, pill.top(), iconSize, pill.height());
    painter.drawText(icon, Qt::AlignCenter, icons::text(icons::contentCopy));
    painter.setFont(font);
    painter.drawText(QRectF(icon.right() + iconGap, pill.top(), width, pill.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.restore();
}

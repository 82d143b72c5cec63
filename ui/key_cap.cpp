/*
 * Draws a text on a key shape made of two rounded rectangles, one over the other. The widget keeps
 * to its size hint, which follows the width of the text, and repaints when the theme changes.
 */
#include "ui/key_cap.h"

#include "ui/appearance.h"
#include "ui/fonts.h"
#include "ui/palette.h"
#include "ui/theme_state.h"

#include <QPainter>

namespace {
constexpr int padX = 7;
constexpr int capHeight = 22;
constexpr int rim = 2; // the thicker bottom edge of a key
} // namespace

KeyCap::KeyCap(const QString& text, QWidget* parent)
    : QWidget(parent)
    , text_(text) {
    setFont(textFont(11, QFont::Bold));
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    onAppearanceChanged(this, [this] { update(); });
}

// A text 40 px wide gives a cap of 54 by 22: 7 px of padding on either side.
QSize KeyCap::sizeHint() const {
    return {2 * padX + fontMetrics().horizontalAdvance(text_), capHeight};
}

void KeyCap::paintEvent(QPaintEvent*) {
    const Palette& palette = activePalette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF key = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.border);
    // Fills the full key in the border colour first; the face drawn over it ends 2 px higher and
    // leaves the rim showing below.
    painter.drawRoundedRect(key, 6, 6);
    painter.setPen(QPen(palette.border, 1));
    painter.setBrush(palette.surface);
    painter.drawRoundedRect(key.adjusted(0, 0, 0, -rim), 6, 6);
    painter.setPen(palette.mutedText);
    painter.setFont(font());
    // Centred on the face, not on the whole key, so the text leaves out the rim.
    painter.drawText(rect().adjusted(0, 0, 0, -rim), Qt::AlignCenter, text_);
}

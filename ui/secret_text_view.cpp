/*
 * Holds a secret in two buffers, the text and a display copy of equal length, and paints the copy
 * in a rounded frame. take() fills both and wipeText() wipes both. Measuring and painting each
 * build a short-lived layout from the copy with the same helper and width rule, so the height
 * asked for matches the lines drawn.
 */
#include "ui/secret_text_view.h"

#include "lock/wipe.h"
#include "ui/appearance.h"
#include "ui/palette.h"
#include "ui/theme_state.h"

#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {
constexpr int padding = 14;
constexpr qreal radius = 12;
constexpr int hintColumns = 40;

// Lays `layout` out in lines of `width`, wrapping at spaces (anywhere in a word longer than a
// line), and answers the height of the lines.
qreal layOutLines(QTextLayout& layout, qreal width) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // Without its own position each line would be drawn at the top, over the one before.
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

// QTextLayout breaks a line at LineSeparator, not at a line feed. One character always maps to
// one, so "a\r\nb" becomes a, space, separator, b.
QChar shownAs(QChar c) {
    if (c == u'\n')
        return QChar::LineSeparator;
    return c.category() == QChar::Other_Control ? QChar(u' ') : c;
}
} // namespace

SecretTextView::SecretTextView(const QFont& font, QWidget* parent)
    : QWidget(parent) {
    setFont(font);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    onAppearanceChanged(this, [this] { update(); });
}

SecretTextView::~SecretTextView() {
    wipeText();
}

void SecretTextView::take(QString&& text) {
    // Wiped before the swap, which hands the old contents of text_ to the caller.
    wipeText();
    std::swap(text_, text);
    // A buffer of our own, filled character by character: never one shared with the caller.
    const QString& source = text_;
    // Indexing through the const reference cannot detach text_ into one more copy; the loop writes
    // every character left uninitialized here.
    shown_ = QString(source.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < source.size(); ++i)
        shown_[i] = shownAs(source[i]);
    updateGeometry();
    update();
}

void SecretTextView::wipeText() {
    wipe(text_);
    wipe(shown_);
    updateGeometry();
    update();
}

int SecretTextView::heightForWidth(int width) const {
    QTextLayout layout(shown_, font());
    // For a width of 300 the lines get 272; if they are 50.4 high, that rounds up to 51 and the
    // answer is 79.
    return 2 * padding + static_cast<int>(std::ceil(layOutLines(layout, width - 2 * padding)));
}

QSize SecretTextView::sizeHint() const {
    const int width = 2 * padding + fontMetrics().averageCharWidth() * hintColumns;
    return {width, heightForWidth(width)};
}

void SecretTextView::paintEvent(QPaintEvent*) {
    const Palette& palette = activePalette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette.border, 1));
    painter.setBrush(palette.surface);
    // Half a pixel inwards, so the 1-wide border covers whole pixels and is not cut at the
    // widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(box, radius, radius);
    if (shown_.isEmpty())
        return;
    QTextLayout layout(shown_, font());
    layOutLines(layout, width() - 2 * padding);
    painter.setPen(palette.text);
    layout.draw(&painter, QPointF(padding, padding));
}

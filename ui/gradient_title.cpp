/*
 * Draws text as a filled path, since a gradient across several lines needs their joint outline.
 * Setters that change the text's size go through relayout(), which fixes the height from
 * sizeHint(); the width is left to the parent's layout. sizeHint() and paintEvent() split the text
 * and step the lines alike, so a change to one must be made in the other.
 */
#include "ui/gradient_title.h"

#include "ui/fonts.h"
#include "ui/palette.h"
#include "ui/theme_state.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

GradientTitle::GradientTitle(const QString& text, int pixelSize, QWidget* parent)
    : QWidget(parent) {
    setFont(textFont(pixelSize, QFont::Bold));
    setText(text);
}

void GradientTitle::setText(const QString& text) {
    text_ = text;
    setAccessibleName(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    relayout();
}

void GradientTitle::setPixelSize(int pixelSize) {
    QFont font = this->font();
    font.setPixelSize(pixelSize);
    setFont(font);
    relayout();
}

void GradientTitle::setLetterSpacing(qreal spacing) {
    QFont font = this->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    setFont(font);
    relayout();
}

void GradientTitle::setLineHeight(qreal factor) {
    lineHeight_ = factor;
    relayout();
}

// Only repaints, as the alignment moves the lines sideways and leaves the size hint as it was.
void GradientTitle::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

// A factor of 1.1 at 40 px puts baselines 44 px apart; a factor of zero or less falls back to the
// font's height. The font must be sized in pixels, because pixelSize() is -1 for one sized in
// points.
qreal GradientTitle::lineStep() const {
    return lineHeight_ > 0 ? lineHeight_ * font().pixelSize() : QFontMetrics(font()).height();
}

void GradientTitle::relayout() {
    setFixedHeight(sizeHint().height());
    updateGeometry();
    update();
}

QSize GradientTitle::sizeHint() const {
    const QFontMetrics metrics(font());
    const QStringList lines = text_.split(QLatin1Char('\n'));
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    // The last line keeps room for its descenders.
    const qreal height = (lines.size() - 1) * lineStep() + metrics.height();
    return {width, static_cast<int>(std::ceil(height))};
}

void GradientTitle::paintEvent(QPaintEvent*) {
    const Palette& palette = activePalette();
    const QFontMetrics metrics(font());
    const QStringList lines = text_.split(QLatin1Char('\n'));
    QPainterPath path;
    for (int i = 0; i < lines.size(); ++i) {
        const int lineWidth = metrics.horizontalAdvance(lines[i]);
        // A 200 px line in a 300 px widget starts at 50; one wider than the widget gets a negative
        // start and is cut equally on both sides.
        const qreal left = alignment_ & Qt::AlignLeft ? 0 : (width() - lineWidth) / 2.0;
        path.addText(left, i * lineStep() + metrics.ascent(), font(), lines[i]);
    }
    // The box spans all lines, so the colours sweep once over the whole text instead of starting
    // anew on each line.
    const QRectF box = path.boundingRect();
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0, palette.gradientStart);
    gradient.setColorAt(0.5, palette.accent);
    gradient.setColorAt(1, palette.gradientEnd);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, gradient);
}

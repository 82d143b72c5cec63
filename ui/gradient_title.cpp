#include "ui/gradient_title.h"

#include "ui/theme_state.h"
#include "ui/fonts.h"
#include "ui/palette.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

GradientTitle::GradientTitle(const QString& text, int pixelSize, QWidget* parent)
    : QWidget(parent)
    , text_(text) {
    setAccessibleName(text);
    setPixelSize(pixelSize);
}

void GradientTitle::setPixelSize(int pixelSize) {
    setFont(textFont(pixelSize, QFont::Bold));
    setFixedHeight(sizeHint().height());
    updateGeometry();
    update();
}

QSize GradientTitle::sizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text_), metrics.height()};
}

void GradientTitle::paintEvent(QPaintEvent*) {
    const Palette& palette = activePalette();
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(text_);
    const QRectF box((width() - textWidth) / 2.0, 0, textWidth, metrics.height());

    QPainterPath path;
    path.addText(box.left(), box.top() + metrics.ascent(), font(), text_);
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0, palette.gradientStart);
    gradient.setColorAt(0.5, palette.accent);
    gradient.setColorAt(1, palette.gradientEnd);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, gradient);
}

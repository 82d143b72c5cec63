/*
 * Cuts the text at each paint to the width of that moment, so a resize needs no stored result.
 */
#include "ui/elided_label.h"

#include <QPainter>

ElidedLabel::ElidedLabel(const QString& text, const QFont& font, QWidget* parent)
    : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
    setFont(font);
    setMinimumWidth(1);
    // Ignored keeps the full text's width out of the layout.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideMiddle, width()));
}

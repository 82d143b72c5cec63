/*
 * Shows up to two centred texts, a plain line and below it a rounded pill, in a widget of fixed
 * height. Both are replaced together in show, where an empty text hides its label, and clear is
 * the same call with two empty texts.
 */
#include "lock/ui/pin_message_area.h"

#include "ui/fonts.h"
#include "ui/palette.h"
#include "ui/widgets.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
// One colour serves all three parts: full strength for the text, 14% for the fill and 40% for the
// border.
QString pillStyle(const QColor& color) {
    return QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3;"
                          " border-radius: 13px; padding: 4px 14px; }")
        .arg(cssColor(color), cssColor(withAlpha(color, 0.14)), cssColor(withAlpha(color, 0.4)));
}
} // namespace

PinMessageArea::PinMessageArea(QWidget* parent)
    : QWidget(parent)
    , line_(makeLabel(QString(), textFont(14, QFont::DemiBold), this))
    , pill_(makeLabel(QString(), textFont(13), this)) {
    setObjectName(QStringLiteral("pinMessageArea"));
    line_->setObjectName(QStringLiteral("pinMessage"));
    pill_->setObjectName(QStringLiteral("pinMessagePill"));
    line_->setWordWrap(true);
    line_->setAlignment(Qt::AlignCenter);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(line_, 0, Qt::AlignHCenter);
    column->addWidget(pill_, 0, Qt::AlignHCenter);
    // Takes up the spare height, so the texts stay at the top and the pill moves up when the line
    // is hidden.
    column->addStretch();
    // Computed once, so showing or hiding a text does not shift the widgets around this one. The 8
    // repeats the column's spacing, and the two must change together.
    setFixedHeight(line_->sizeHint().height() + 8 + 28);
    clear();
}

void PinMessageArea::clear() {
    show(QString(), QColor(), QString(), QColor());
}

void PinMessageArea::show(const QString& line, const QColor& lineColor, const QString& pill,
                          const QColor& pillColor) {
    line_->setText(line);
    line_->setVisible(!line.isEmpty());
    setTextColor(line_, lineColor);
    // Without a pill the colour is reset too, so none is left over from an earlier message.
    pillColor_ = pill.isEmpty() ? QColor() : pillColor;
    pill_->setText(pill);
    pill_->setVisible(!pill.isEmpty());
    pill_->setStyleSheet(pill.isEmpty() ? QString() : pillStyle(pillColor));
}

QString PinMessageArea::line() const {
    // isVisibleTo ignores whether this area itself is on screen, so the text is also reported
    // while the window is hidden.
    return line_->isVisibleTo(this) ? line_->text() : QString();
}
QString PinMessageArea::pill() const {
    return pill_->isVisibleTo(this) ? pill_->text() : QString();
}

/*
 * Stacks a line of text over a tinted pill and works out the height they need. show() sets texts
 * and colours, then fit() sizes the pill to its text, asks each shown label for its wrapped height
 * and raises the area's minimum height to match. A new width runs fit() again, because wrapping
 * depends on it.
 */
#include "ui/pin_message_area.h"

#include "ui/fonts.h"
#include "ui/palette.h"
#include "ui/widgets.h"

#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int pillPadding = 14;
constexpr int pillBorder = 1;
constexpr int gap = 8;
constexpr int pillHeight = 28;

// Text, fill and border all derive from one colour and differ only in alpha.
QString pillStyle(const QColor& color) {
    return QStringLiteral("QLabel { color: %1; background: %2; border: %3px solid %4;"
                          " border-radius: 13px; padding: 4px %5px; }")
        .arg(cssColor(color), cssColor(withAlpha(color, pillTintAlpha)))
        .arg(pillBorder)
        .arg(cssColor(withAlpha(color, 0.4)))
        .arg(pillPadding);
}
} // namespace

// shortHeight_ is measured from line_, so line_ has to stay declared before it in the class.
PinMessageArea::PinMessageArea(QWidget* parent)
    : QWidget(parent)
    , line_(makeLabel(QString(), textFont(14, QFont::DemiBold), this))
    , pill_(makeLabel(QString(), textFont(13), this))
    , shortHeight_(line_->sizeHint().height() + gap + pillHeight) {
    setObjectName(QStringLiteral("pinMessageArea"));
    line_->setObjectName(QStringLiteral("pinMessage"));
    pill_->setObjectName(QStringLiteral("pinMessagePill"));
    for (QLabel* label : {line_, pill_}) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(gap);
    column->addWidget(line_);
    column->addWidget(pill_, 0, Qt::AlignHCenter);
    column->addStretch();
    clear();
}

void PinMessageArea::clear() {
    show(QString(), QColor(), QString(), QColor());
}

// This overload hides QWidget::show(), so through this type the widget itself is made visible with
// setVisible(true).
void PinMessageArea::show(const QString& line, const QColor& lineColor, const QString& pill,
                          const QColor& pillColor) {
    line_->setText(line);
    line_->setVisible(!line.isEmpty());
    setTextColor(line_, lineColor);
    pillColor_ = pill.isEmpty() ? QColor() : pillColor;
    pill_->setText(pill);
    pill_->setVisible(!pill.isEmpty());
    pill_->setStyleSheet(pill.isEmpty() ? QString() : pillStyle(pillColor));
    fit();
    // The new name reaches assistive technology as a name-change event.
    setAccessibleName(QStringList{line, pill}.join(QLatin1Char(' ')).trimmed());
}

// A pill hugs its text and wraps only when the text is wider than the area.
void PinMessageArea::fitPill() {
    const int textWidth = pill_->fontMetrics().horizontalAdvance(pill_->text());
    // A text 100 wide gives 100 + 2 * (14 + 1) + 1 = 131; in an area 120 wide the pill is held at
    // 120 and wraps.
    const int padded = textWidth + 2 * (pillPadding + pillBorder) + 1;
    pill_->setFixedWidth(std::min(padded, width()));
}

void PinMessageArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Height changes are skipped: they do not affect wrapping, and fit() can cause them itself
    // through the minimum height.
    if (event->size().width() != event->oldSize().width())
        fit();
}

// Each text gets the height its wrapped lines need; the area is never lower than a short
// message, so the keypad does not jump for the usual ones.
void PinMessageArea::fit() {
    // Comes first, since the pill's height below is computed for the width set here.
    fitPill();
    int needed = 0;
    for (QLabel* label : {line_, pill_}) {
        // isVisibleTo() also holds while the area is not on screen yet, so a message can be
        // measured before that.
        if (!label->isVisibleTo(this))
            continue;
        const int height = label->heightForWidth(label == line_ ? width() : pill_->width());
        label->setMinimumHeight(height);
        // The gap counts only between two shown texts: heights 20 and 45 need 20 + 8 + 45 = 73.
        needed += (needed > 0 ? gap : 0) + height;
    }
    setMinimumHeight(std::max(shortHeight_, needed));
}

QString PinMessageArea::line() const {
    return line_->isVisibleTo(this) ? line_->text() : QString();
}
QString PinMessageArea::pill() const {
    return pill_->isVisibleTo(this) ? pill_->text() : QString();
}

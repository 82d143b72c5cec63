/*
 * Lays out and paints a settings row, clickable or purely informative. One horizontal line holds
 * the icon, the two texts and the trailing controls; it sits in a column to which addBelow()
 * appends further lines. Texts come from setTexts(), while colours are set apart from them by
 * repaintTexts(), at construction and again on appearance changes. The clickable_ flag decides
 * whether the row takes the mouse, the focus and the hover tint.
 */
#include "settings/ui/settings_row.h"

#include "ui/appearance.h"
#include "ui/buttons.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/theme_state.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

SettingsRow::SettingsRow(char16_t icon, QColor (*iconColor)(), bool clickable, QWidget* parent)
    : QAbstractButton(parent)
    , iconColor_(iconColor)
    , clickable_(clickable)
    , icon_(makeIconLabel(icon, 22, this))
    , title_(makeLabel(QString(), textFont(14, QFont::Bold), this))
    , subtitle_(makeLabel(QString(), textFont(12), this))
    , trailing_(new QHBoxLayout)
    , column_(new QVBoxLayout(this)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (clickable) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        pressOnEnter(this);
    } else {
        setFocusPolicy(Qt::NoFocus);
    }
    // The fixed box makes the texts start at the same place whatever the glyph's width.
    // SettingsScreen relies on it: its delay line is indented by 36 plus the 14 of spacing below.
    icon_->setFixedSize(36, 36);
    subtitle_->setWordWrap(true);
    // Clicks on the icon or the texts fall through to the row, which is the button.
    for (QLabel* label : {icon_, title_, subtitle_})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    trailing_->setSpacing(10);
    auto* row = new QHBoxLayout;
    row->setSpacing(14);
    row->addWidget(icon_, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    row->addLayout(trailing_);
    column_->setContentsMargins(16, 12, 16, 12);
    column_->setSpacing(10);
    column_->addLayout(row);
    repaintTexts();
    onAppearanceChanged(this, [this] { repaintTexts(); });
}

void SettingsRow::setTexts(const QString& title, const QString& subtitle) {
    setText(title); // the accessible name
    setAccessibleDescription(subtitle);
    title_->setText(title);
    subtitle_->setText(subtitle);
    // An empty subtitle is hidden, so that it takes no height and the title stands centred beside
    // the icon.
    subtitle_->setVisible(!subtitle.isEmpty());
}

void SettingsRow::setIcon(char16_t icon) {
    icon_->setText(icons::text(icon));
}

QString SettingsRow::subtitle() const {
    return subtitle_->text();
}

void SettingsRow::addTrailing(QWidget* widget) {
    trailing_->addWidget(widget, 0, Qt::AlignVCenter);
}

void SettingsRow::addBelow(QWidget* widget) {
    column_->addWidget(widget);
}

void SettingsRow::repaintTexts() {
    const Palette& palette = activePalette();
    setTextColor(icon_, iconColor_());
    setTextColor(title_, palette.text);
    setTextColor(subtitle_, palette.mutedText);
}

// Refusing the hit keeps an information row from being pressed with the mouse; NoFocus already
// keeps Tab and clicks from giving it the keyboard.
bool SettingsRow::hitButton(const QPoint& pos) const {
    return clickable_ && QAbstractButton::hitButton(pos);
}

void SettingsRow::enterEvent(QEnterEvent* event) {
    hovered_ = clickable_;
    update();
    QAbstractButton::enterEvent(event);
}

void SettingsRow::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void SettingsRow::paintEvent(QPaintEvent*) {
    if (!hovered_ && !hasFocus())
        return;
    const Palette& palette = activePalette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Focus draws the outline and hover the fill, so a row with both shows both.
    painter.setPen(hasFocus() ? QPen(palette.accent, 1.5) : Qt::NoPen);
    painter.setBrush(hovered_ ? withAlpha(palette.text, 0.04) : Qt::transparent);
    painter.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 12, 12);
}

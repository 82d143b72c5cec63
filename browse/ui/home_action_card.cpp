/*
 * Draws a pressable card by hand in paintEvent and lets a layout place the icon, texts, key cap
 * and arrow on top of it. Enter and leave events run one animation whose value lands in hover_,
 * and that number drives the growth, the glow and the border at the next repaint. The tint
 * function and the active palette are asked again at each paint, while the labels get their
 * colours from repaintTexts, which runs again when the appearance changes.
 */
#include "browse/ui/home_action_card.h"

#include "ui/appearance.h"
#include "ui/buttons.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/key_cap.h"
#include "ui/palette.h"
#include "ui/theme_state.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {
constexpr int glowRoom = 8; // around the card, for the glow and the growth
constexpr qreal radius = 18;
// Share added to the size at full hover: a resting card 400 wide grows to 406, 3 pixels on each
// side.
constexpr qreal growth = 0.015;

bool isPlain() {
    return proThemeNotifier().value();
}
} // namespace

HomeActionCard::HomeActionCard(char16_t icon, const QString& shortcut, QColor (*tint)(),
                               QWidget* parent)
    : QAbstractButton(parent)
    , tint_(tint)
    , icon_(makeIconLabel(icon, 26, this))
    , title_(makeLabel(QString(), textFont(17, QFont::Bold), this))
    , subtitle_(makeLabel(QString(), textFont(12), this))
    , arrow_(makeIconLabel(icons::arrowForward, 22, this))
    , hoverAnimation_(new QVariantAnimation(this)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    pressOnEnter(this);
    title_->setWordWrap(true);
    subtitle_->setWordWrap(true);
    icon_->setFixedSize(48, 48);
    // Without this the labels would be the pointer's targets; now a press on a text or the icon
    // reaches the button itself.
    for (QWidget* child : {static_cast<QWidget*>(icon_), static_cast<QWidget*>(title_),
                           static_cast<QWidget*>(subtitle_), static_cast<QWidget*>(arrow_)})
        child->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    auto* chip = new QHBoxLayout;
    chip->addWidget(new KeyCap(shortcut, this));
    chip->addStretch();
    texts->addSpacing(6);
    texts->addLayout(chip);
    auto* row = new QHBoxLayout(this);
    // The padding counts from the resting card's edge, so the contents sit 28 pixels in at the
    // sides and stay put while the card grows around them.
    row->setContentsMargins(glowRoom + 20, glowRoom + 18, glowRoom + 20, glowRoom + 18);
    row->setSpacing(16);
    row->addWidget(icon_, 0, Qt::AlignTop);
    row->addLayout(texts, 1);
    row->addWidget(arrow_, 0, Qt::AlignVCenter);

    hoverAnimation_->setDuration(200);
    connect(hoverAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        hover_ = v.toReal();
        update();
    });
    repaintTexts();
    onAppearanceChanged(this, [this] {
        repaintTexts();
        update();
    });
}

void HomeActionCard::setTexts(const QString& title, const QString& subtitle) {
    setText(title); // the accessible name
    setAccessibleDescription(subtitle);
    title_->setText(title);
    subtitle_->setText(subtitle);
}

void HomeActionCard::repaintTexts() {
    const Palette& palette = activePalette();
    setTextColor(icon_, tint_());
    setTextColor(title_, palette.text);
    setTextColor(subtitle_, palette.mutedText);
    setTextColor(arrow_, tint_());
}

void HomeActionCard::enterEvent(QEnterEvent* event) {
    animateHover(1);
    QAbstractButton::enterEvent(event);
}

void HomeActionCard::leaveEvent(QEvent* event) {
    animateHover(0);
    QAbstractButton::leaveEvent(event);
}

void HomeActionCard::animateHover(qreal to) {
    // start() does nothing on a running animation, hence the stop. Starting from hover_ avoids a
    // jump when the pointer turns back midway: leaving at 0.4 fades from 0.4 to 0, again over the
    // full 200 ms.
    hoverAnimation_->stop();
    hoverAnimation_->setStartValue(hover_);
    hoverAnimation_->setEndValue(to);
    hoverAnimation_->start();
}

void HomeActionCard::paintEvent(QPaintEvent*) {
    const Palette& palette = activePalette();
    const QColor tint = tint_();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF rest = QRectF(rect()).adjusted(glowRoom, glowRoom, -glowRoom, -glowRoom);
    const qreal scale = 1 + growth * hover_;
    const QRectF card(rest.center() - QPointF(rest.width(), rest.height()) * scale / 2,
                      rest.size() * scale);
    if (!isPlain()) {
        // The glow: a few widening rims that fade outwards.
        painter.setPen(Qt::NoPen);
        // The rings run 8, 6, 4, 2, so the last factor rises from 2/8 to 8/8; at full hover the
        // alphas go from 0.015 outermost to 0.06 innermost. Each ring is a filled shape, so they
        // also add up towards the card.
        for (int ring = glowRoom; ring > 0; ring -= 2) {
            painter.setBrush(
                withAlpha(tint, (0.02 + 0.04 * hover_) * (glowRoom - ring + 2) / glowRoom));
            painter.drawRoundedRect(card.adjusted(-ring, -ring, ring, ring), radius + ring,
                                    radius + ring);
        }
    }
    // Must follow the glow, whose filled rings also cover the inside of the card.
    painter.setBrush(palette.surface);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(card, radius, radius);
    if (!isPlain()) {
        QLinearGradient gradient(card.topLeft(), card.bottomRight());
        gradient.setColorAt(0, withAlpha(tint, 0.28));
        gradient.setColorAt(1, withAlpha(tint, 0.06));
        painter.setBrush(gradient);
        painter.drawRoundedRect(card, radius, radius);
    }
    // Focus wins over hover in both looks. The plain look switches colour at half hover; the other
    // strengthens the tint from 0.35 to 0.65.
    const QColor border = hasFocus()  ? palette.accent
                          : isPlain() ? (hover_ > 0.5 ? palette.accent : palette.border)
                                      : withAlpha(tint, 0.35 + 0.3 * hover_);
    painter.setPen(QPen(border, hasFocus() ? 1.5 : 1));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so half a pixel inwards keeps a 1-pixel line within the card.
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    // The icon's tile.
    const QRectF tile = QRectF(icon_->geometry());
    // A parent paints before its children, which leaves the icon on top of this tile.
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(tint, 0.16));
    painter.drawRoundedRect(tile, 12, 12);
}

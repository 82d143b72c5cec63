/*
 * Builds a card from an icon badge and two word-wrapping or plain labels, and paints the card's
 * background itself. The constructor leaves both labels empty, so the owner has to call setTexts,
 * and calling it again is how a card picks up new texts and new label colours. The frame reads the
 * active palette at each paint.
 */
#include "app/feature_card.h"

#include "ui/fonts.h"
#include "ui/icon_badge.h"
#include "ui/palette.h"
#include "ui/theme_state.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

FeatureCard::FeatureCard(char16_t icon, QWidget* parent)
    : QFrame(parent)
    , title_(makeLabel(QString(), textFont(15, QFont::Bold), this))
    , text_(makeLabel(QString(), textFont(13), this)) {
    setObjectName(QStringLiteral("featureCard"));
    title_->setObjectName(QStringLiteral("featureTitle"));
    text_->setObjectName(QStringLiteral("featureText"));
    text_->setWordWrap(true);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    texts->addWidget(title_);
    texts->addWidget(text_);
    // Takes up spare height, so the title stays at the top when the layout makes the card taller
    // than its texts.
    texts->addStretch();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(18, 18, 18, 18);
    row->setSpacing(16);
    row->addWidget(new IconBadge(icon, 52, this), 0, Qt::AlignTop);
    row->addLayout(texts, 1);
}

void FeatureCard::setTexts(const QString& title, const QString& text) {
    const Palette& palette = activePalette();
    title_->setText(title);
    text_->setText(text);
    setTextColor(title_, palette.text);
    setTextColor(text_, palette.mutedText);
    update();
}

void FeatureCard::paintEvent(QPaintEvent*) {
    const Palette& palette = activePalette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette.border, 1));
    painter.setBrush(palette.surface);
    // The half-pixel inset keeps the one-pixel border, which is centred on its path, inside the
    // widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
}

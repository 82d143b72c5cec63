/*
 * Shows one packet as a card with an icon, two text lines and a close button. setPacket stores the
 * packet and decides whether the button is visible; refresh then rebuilds the texts and colours
 * from the stored copy, and does the same after an appearance change. A click on the button just
 * emits closeRequested, leaving the reaction to the owner.
 */
#include "workflows/ui/packet_summary_card.h"

#include "i18n/translate.h"
#include "ui/appearance.h"
#include "ui/buttons.h"
#include "ui/fonts.h"
#include "ui/icon_box.h"
#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/theme_state.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

PacketSummaryCard::PacketSummaryCard(QWidget* parent)
    : Card(parent)
    , label_(makeLabel(QString(), textFont(15, QFont::Bold), this))
    , details_(makeLabel(QString(), textFont(12), this))
    , close_(new QToolButton(this)) {
    setObjectName(QStringLiteral("packetSummaryCard"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 14, 12, 14);
    row->setSpacing(14);
    row->addWidget(new IconBox(icons::lock, Tone::Info, 44, this));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    label_->setObjectName(QStringLiteral("packetLabel"));
    label_->setWordWrap(true);
    texts->addWidget(label_);
    details_->setObjectName(QStringLiteral("packetDetails"));
    texts->addWidget(details_);
    row->addLayout(texts, 1);
    close_->setObjectName(QStringLiteral("closePastedPacket"));
    close_->setFont(iconFont(20));
    // The button's text is an icon glyph, so refresh gives it a translated accessible name and
    // tooltip as well.
    close_->setText(icons::text(icons::close));
    close_->setCursor(Qt::PointingHandCursor);
    close_->setFocusPolicy(Qt::StrongFocus);
    close_->setFixedSize(34, 34);
    pressOnEnter(close_);
    connect(close_, &QToolButton::clicked, this, &PacketSummaryCard::closeRequested);
    row->addWidget(close_, 0, Qt::AlignVCenter);
    refresh();
    onAppearanceChanged(this, [this] { refresh(); });
}

// The packet is copied because refresh runs again later, on appearance changes, when the caller's
// object may be gone.
void PacketSummaryCard::setPacket(const SeedPacket& packet, bool closable) {
    packet_ = packet;
    close_->setVisible(closable);
    refresh();
}

void PacketSummaryCard::refresh() {
    const Palette& palette = activePalette();
    label_->setText(packet_.label.isEmpty() ? translate(QStringLiteral("decrypt_untitled"))
                                            : packet_.label);
    // Integer division drops the remainder: 600000 iterations read "600k iter", 1500 read "1k
    // iter".
    details_->setText(packet_.algorithm + QStringLiteral(" • ") +
                      QString::number(packet_.kdfIterations / 1000) + QStringLiteral("k iter"));
    setTextColor(label_, palette.text);
    setTextColor(details_, palette.mutedText);
    close_->setAccessibleName(translate(QStringLiteral("decrypt_close_packet")));
    close_->setToolTip(close_->accessibleName());
    // The accent colour, %2, serves both hover and focus. With the normal border removed, the 2px
    // focus border is what shows keyboard users where they are.
    close_->setStyleSheet(
        QStringLiteral("QToolButton { border: none; border-radius: 8px; color: %1; "
                       "background: transparent; } QToolButton:hover { color: %2; } "
                       "QToolButton:focus { border: 2px solid %2; }")
            .arg(cssColor(palette.mutedText), cssColor(palette.accent)));
}

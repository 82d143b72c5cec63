/*
 * Shows the stored-seed count and the number of incomplete copies. The two setters only store a
 * number and call refresh(), which rebuilds each text, colour and the accessible name from those
 * two fields. An appearance change takes the same path, so a label changed outside refresh() would
 * lose its text at the next one.
 */
#include "storage/ui/summary_card.h"

#include "i18n/translate.h"
#include "ui/appearance.h"
#include "ui/badge.h"
#include "ui/fonts.h"
#include "ui/icon_box.h"
#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/theme_state.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// Only the plural "s" depends on the count: 0 gives "0 seed", 1 gives "1 seed" and 3 gives "3
// seeds", each followed by the translated word.
QString seedCountLine(int count) {
    return QString::number(count) + QStringLiteral(" seed") +
           (count >= 2 ? QStringLiteral("s") : QString()) + QLatin1Char(' ') +
           translate(QStringLiteral("storage_internal")).toLower();
}

SummaryCard::SummaryCard(QWidget* parent)
    : Card(parent)
    , icon_(new IconBox(icons::storage, Tone::Info, 48, this))
    , title_(makeLabel(QString(), textFont(16, QFont::Bold), this))
    , line_(makeLabel(QString(), textFont(13), this))
    , copies_(makeLabel(QString(), textFont(13), this))
    , badge_(new Badge(QStringLiteral("0"), Tone::Accent, this)) {
    setObjectName(QStringLiteral("storageSummary"));
    line_->setObjectName(QStringLiteral("storageCountLine"));
    badge_->setObjectName(QStringLiteral("storageCountBadge"));
    copies_->setObjectName(QStringLiteral("storageCopiesLine"));
    copies_->setWordWrap(true);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(title_);
    texts->addWidget(line_);
    texts->addWidget(copies_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 16, 20, 16);
    row->setSpacing(14);
    row->addWidget(icon_);
    row->addLayout(texts, 1);
    row->addWidget(badge_);
    // Fills the labels, which were created empty, and hides the copies line, as unhealthy_ starts
    // at 0.
    refresh();
    onAppearanceChanged(this, [this] { refresh(); });
}

void SummaryCard::setCount(std::optional<int> count) {
    count_ = count;
    refresh();
}

void SummaryCard::setUnhealthyCount(int count) {
    unhealthy_ = count;
    refresh();
}

void SummaryCard::refresh() {
    const Palette& p = activePalette();
    title_->setText(translate(QStringLiteral("storage_title")));
    // An empty count_ means still loading and differs from a loaded 0: the line shows "..." for
    // the first and "0 seed" for the second, while the badge reads 0 for both.
    line_->setText(count_ ? seedCountLine(*count_) : QStringLiteral("..."));
    badge_->setText(QString::number(count_.value_or(0)));
    setTextColor(title_, p.text);
    setTextColor(line_, p.mutedText);
    copies_->setText(translate(QStringLiteral("storage_copies_incomplete"),
                               {{QStringLiteral("n"), QString::number(unhealthy_)}}));
    copies_->setVisible(unhealthy_ > 0);
    setTextColor(copies_, p.warning);
    // Comes last because it joins the texts just set. It tests unhealthy_ rather than
    // copies_->isVisible(), which is false for as long as the card itself is not on screen.
    setAccessibleName(title_->text() + QStringLiteral(", ") + line_->text() +
                      (unhealthy_ > 0 ? QStringLiteral(", ") + copies_->text() : QString()));
}

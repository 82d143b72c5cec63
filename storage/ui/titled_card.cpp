/*
 * Lays out a heading, a wrapped subtitle and an empty column that the owner fills through body().
 * The card repaints its own two labels when the appearance changes but keeps no source for their
 * texts.
 */
#include "storage/ui/titled_card.h"

#include "ui/appearance.h"
#include "ui/fonts.h"
#include "ui/palette.h"
#include "ui/theme_state.h"
#include "ui/widgets.h"

#include <QLabel>
#include <QVBoxLayout>

TitledCard::TitledCard(QWidget* parent)
    : Card(parent)
    , title_(makeLabel(QString(), textFont(16, QFont::Bold), this))
    , subtitle_(makeLabel(QString(), textFont(12), this))
    , body_(new QVBoxLayout) {
    subtitle_->setWordWrap(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 20);
    column->setSpacing(4);
    column->addWidget(title_);
    column->addWidget(subtitle_);
    column->addSpacing(10);
    body_->setSpacing(10);
    // Hands the parentless body_ to the card's layout, which owns it from here; the stretch of 1
    // gives it the spare height.
    column->addLayout(body_, 1);
    recolor();
    onAppearanceChanged(this, [this] { recolor(); });
}

void TitledCard::setTexts(const QString& title, const QString& subtitle) {
    title_->setText(title);
    subtitle_->setText(subtitle);
}

void TitledCard::recolor() {
    setTextColor(title_, activePalette().text);
    setTextColor(subtitle_, activePalette().mutedText);
}

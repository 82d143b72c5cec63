/*
 * Lays out a numbered circle beside a title stacked on a subtitle and colours them from the active
 * palette. The constructor builds the row and calls refresh(), which runs again on each appearance
 * change; setTexts() touches only the wording, the subtitle's visibility and the accessible name.
 */
#include "ui/section_heading.h"

#include "ui/appearance.h"
#include "ui/fonts.h"
#include "ui/palette.h"
#include "ui/theme_state.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int circleSize = 28;
} // namespace

SectionHeading::SectionHeading(int number, QWidget* parent)
    : QWidget(parent)
    , number_(number)
    , circle_(makeLabel(QString::number(number), textFont(13, QFont::Bold), this))
    , title_(makeLabel(QString(), textFont(16, QFont::Bold), this))
    , subtitle_(makeLabel(QString(), textFont(12), this)) {
    circle_->setAlignment(Qt::AlignCenter);
    circle_->setFixedSize(circleSize, circleSize);
    subtitle_->setWordWrap(true);
    title_->setWordWrap(true);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // Held at the top, so the circle stays beside the title's first line when the texts wrap.
    row->addWidget(circle_, 0, Qt::AlignTop);
    row->addLayout(texts, 1);
    refresh();
    onAppearanceChanged(this, [this] { refresh(); });
}

void SectionHeading::setTexts(const QString& title, const QString& subtitle) {
    title_->setText(title);
    subtitle_->setText(subtitle);
    // A hidden label takes no space in the layout, nor the 2-pixel gap above it.
    subtitle_->setVisible(!subtitle.isEmpty());
    setAccessibleName(QStringLiteral("%1. %2").arg(number_).arg(title));
}

void SectionHeading::refresh() {
    const Palette& palette = activePalette();
    // The radius is half the fixed size, 28 / 2 = 14, which rounds the square label into a circle.
    circle_->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: %3px;")
                               .arg(cssColor(fixedColors::onAccent), cssColor(palette.accent))
                               .arg(circleSize / 2));
    setTextColor(title_, palette.text);
    setTextColor(subtitle_, palette.mutedText);
}

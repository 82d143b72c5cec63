/*
 * Counts the words of the seed text and shows the count with an icon. setSeedText() stores the
 * count and whether it is a complete one, and refresh() builds the line, the icon and the colours
 * from these two, also after a change of appearance.
 */
#include "workflows/ui/word_counter.h"

#include "i18n/translate.h"
#include "ui/appearance.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/theme_state.h"
#include "ui/widgets.h"
#include "vault/mnemonic.h"

#include <QHBoxLayout>
#include <QLabel>

WordCounter::WordCounter(QWidget* parent)
    : QWidget(parent)
    , icon_(makeIconLabel(icons::info, 16, this))
    , text_(makeLabel(QString(), textFont(12), this)) {
    setObjectName(QStringLiteral("wordCounter"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(icon_);
    text_->setWordWrap(true);
    row->addWidget(text_, 1);
    refresh();
    onAppearanceChanged(this, [this] { refresh(); });
}

void WordCounter::setSeedText(const QString& text) {
    count_ = countWords(text);
    complete_ = isCompleteWordCount(count_);
    refresh();
}

QString WordCounter::text() const {
    return text_->text();
}

void WordCounter::refresh() {
    QString line =
        translate(QStringLiteral("val_words"), {{QStringLiteral("n"), QString::number(count_)}});
    // The requirement is added only while the count is not a complete one, so the line gets
    // shorter once it is.
    if (!complete_)
        line += QLatin1Char(' ') + translate(QStringLiteral("val_words_required"));
    text_->setText(line);
    // The same string as the label's, so a screen reader gets the requirement too.
    setAccessibleName(line);
    icon_->setText(icons::text(complete_ ? icons::checkCircle : icons::info));
    const Palette& palette = activePalette();
    setTextColor(icon_, complete_ ? fixedColors::successGreen : palette.mutedText);
    setTextColor(text_, complete_ ? fixedColors::successGreen : palette.mutedText);
}

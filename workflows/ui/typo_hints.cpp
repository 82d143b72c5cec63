/*
 * Offers list words close to mistyped ones as chips in up to three rows. setUnknownWords() keeps
 * in shown_ the first words that have a suggestion, and refresh() writes them into the rows,
 * shown_[i] into rows_[i]. A pressed chip is traced back through the row's index and the chip's,
 * and replaceWord() is emitted; the seed text itself is left to the listener to change.
 */
#include "workflows/ui/typo_hints.h"

#include "i18n/translate.h"
#include "ui/appearance.h"
#include "ui/choice_chips.h"
#include "ui/fonts.h"
#include "ui/palette.h"
#include "ui/theme_state.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int maxRows = 3;

QString numbered(const char* key, const UnknownWord& word, const QString& replacement = {}) {
    return translate(QString::fromLatin1(key),
                     {{QStringLiteral("n"), QString::number(word.position)},
                      {QStringLiteral("word"), word.word},
                      {QStringLiteral("replacement"), replacement}});
}
} // namespace

// The rows are made once, in place, so that their chips keep their place in the Tab order.
TypoHints::TypoHints(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("typoHints"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    for (int index = 0; index < maxRows; ++index) {
        Row row;
        row.line = new QWidget(this);
        auto* layout = new QHBoxLayout(row.line);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(10);
        row.label = makeLabel(QString(), textFont(12), row.line);
        layout->addWidget(row.label);
        row.chips = new ChoiceChips(row.line);
        row.chips->setObjectName(QStringLiteral("typoChoices%1").arg(index));
        // The row index is captured by value and the word is looked up at the press, so the
        // connection stays right when shown_ changes. Chip n stands for closest[n], as refresh()
        // adds them in that order.
        connect(row.chips, &ChoiceChips::chosen, this, [this, index](int chip) {
            const UnknownWord& word = shown_.at(index);
            Q_EMIT replaceWord(word.position, displayWord(word.closest.at(chip)));
        });
        layout->addWidget(row.chips, 1);
        column->addWidget(row.line);
        rows_.append(row);
    }
    onAppearanceChanged(this, [this] { refresh(); });
    refresh();
}

void TypoHints::setUnknownWords(const QList<UnknownWord>& words) {
    QList<UnknownWord> shown;
    // Of five words where the second has no close word, the first, third and fourth are shown, and
    // the loop stops at the fifth.
    for (const UnknownWord& word : words) {
        if (shown.size() == maxRows)
            break;
        if (!word.closest.isEmpty())
            shown.append(word);
    }
    if (shown == shown_)
        return; // keeps keyboard focus on a chip while the field does not change
    shown_ = shown;
    refresh();
}

void TypoHints::refresh() {
    for (int index = 0; index < rows_.size(); ++index) {
        const Row& row = rows_[index];
        row.line->setVisible(index < shown_.size());
        if (index >= shown_.size()) {
            // Hidden rows lose their chips, so none of an earlier word is left.
            row.chips->setChoices({});
            continue;
        }
        const UnknownWord& word = shown_[index];
        row.label->setText(numbered("encrypt_typo_word", word));
        setTextColor(row.label, activePalette().mutedText);
        QStringList choices;
        for (const QString& listWord : word.closest)
            choices.append(displayWord(listWord));
        row.chips->setChoices(choices);
        // Comes after setChoices(), as chip() is asked for the chips just set.
        for (int chip = 0; chip < choices.size(); ++chip)
            row.chips->chip(chip)->setAccessibleName(
                numbered("encrypt_typo_replace_a11y", word, choices[chip]));
    }
    setVisible(!shown_.isEmpty());
}

#include "workflows/ui/typo_hints.h"

#include "i18n/translate.h"
#include "ui/appearance.h"
#include "ui/choice_chips.h"
#include "ui/fonts.h"
#include "ui/palette.h"
#include "ui/theme_state.h"
#include "ui/widgets.h"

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

TypoHints::TypoHints(QWidget* parent)
    : QWidget(parent)
    , rows_(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("typoHints"));
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(6);
    onAppearanceChanged(this, [this] { rebuild(); });
    hide();
}

void TypoHints::setUnknownWords(const QList<UnknownWord>& words) {
    QList<UnknownWord> shown;
    for (const UnknownWord& word : words) {
        if (shown.size() == maxRows)
            break;
        if (!word.closest.isEmpty())
            shown.append(word);
    }
    if (shown == shown_)
        return; // keeps keyboard focus on a chip while the field does not change
    shown_ = shown;
    rebuild();
}

void TypoHints::rebuild() {
    while (QLayoutItem* item = rows_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (int row = 0; row < shown_.size(); ++row) {
        const UnknownWord& word = shown_[row];
        QStringList choices;
        for (const QString& listWord : word.closest)
            choices.append(displayWord(listWord));
        auto* line = new QWidget(this);
        auto* layout = new QHBoxLayout(line);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(10);
        QLabel* label = makeLabel(numbered("encrypt_typo_word", word), textFont(12), line);
        setTextColor(label, activePalette().mutedText);
        layout->addWidget(label);
        auto* chips = new ChoiceChips(line);
        chips->setObjectName(QStringLiteral("typoChoices%1").arg(row));
        chips->setChoices(choices);
        for (int i = 0; i < choices.size(); ++i)
            chips->chip(i)->setAccessibleName(
                numbered("encrypt_typo_replace_a11y", word, choices[i]));
        const int position = word.position;
        connect(chips, &ChoiceChips::chosen, this, [this, position, choices](int index) {
            Q_EMIT replaceWord(position, choices[index]);
        });
        layout->addWidget(chips, 1);
        rows_->addWidget(line);
    }
    setVisible(!shown_.isEmpty());
}

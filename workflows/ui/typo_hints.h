#pragma once

#include "vault/mnemonic_check.h"

#include <QList>
#include <QWidget>

class ChoiceChips;
class QLabel;

// Under the seed field, one row per word outside the detected list: "Word 5 “abuot”:" and its
// closest list words as chips. A chip pressed asks for the word at that position to be replaced.
// Hidden when there is nothing to offer.
class TypoHints : public QWidget {
    Q_OBJECT
public:
    explicit TypoHints(QWidget* parent = nullptr);

    // At most three rows, for the first words that have close list words.
    void setUnknownWords(const QList<UnknownWord>& words);
    int rowCount() const { return static_cast<int>(shown_.size()); }

Q_SIGNALS:
    void replaceWord(int position, const QString& word);

private:
    struct Row {
        QWidget* line;
        QLabel* label;
        ChoiceChips* chips;
    };
    void refresh();

    QList<UnknownWord> shown_;
    QList<Row> rows_;
};

#pragma once

#include "vault/bip39_lists.h"

#include <QString>
#include <QStringList>

#include <optional>

inline constexpr int acceptedWordCounts[] = {12, 15, 18, 21, 24};
inline constexpr int completeWordCounts[] = {12, 18, 24};

// Pieces of the trimmed text between runs of whitespace.
int countWords(const QString& text);
// The seed field's validator: a translated error, or nothing when the count is accepted.
std::optional<QString> validateSeedField(const QString& text);
// Whether the live counter shows the count as complete.
bool isCompleteWordCount(int count);
// At most 6 words of the list, in list order and composed (displayWord), that complete the word
// before the cursor; words are compared as comparableWord, so case and accents typed either way
// match. Nothing once the word is whole, or for fewer than two characters.
QStringList wordSuggestions(const Bip39List& list, const QString& text, int cursor);

struct EditedText {
    QString text;
    int cursor = 0;
    bool operator==(const EditedText&) const = default;
};
// Replaces the word before the cursor by `word` and one space, dropping the whitespace after
// the cursor; the cursor lands after that space.
EditedText applySuggestion(const QString& text, int cursor, const QString& word);
// Replaces the word at `position` (1 for the first, as splitMnemonic counts them) by `word`,
// keeping every other character; the cursor lands after it. Without such a word the text is
// unchanged and the cursor at its end.
EditedText replaceWordAt(const QString& text, int position, const QString& word);

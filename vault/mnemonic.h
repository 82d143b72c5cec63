#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

// The BIP39 English words, lower case, in the order of the asset file.
struct WordList {
    QStringList words;
    QSet<QString> lookup;

    bool contains(const QString& word) const { return lookup.contains(word); }
    bool isEmpty() const { return words.isEmpty(); }
};

// The word-list asset could not be read.
class WordListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr int acceptedWordCounts[] = {12, 15, 18, 21, 24};
inline constexpr int completeWordCounts[] = {12, 18, 24};

// One word per line; lines trimmed and lower-cased, empty ones dropped, repeats kept once.
WordList parseWordList(const QByteArray& text);
// The compiled-in list (":/assets/bip39_english.txt"). The first successful load is kept for the
// life of the process; reading the resource is immediate, so this runs on the calling thread.
// Throws WordListError (and caches nothing) when the resource cannot be read.
const WordList& loadWordList();

// Pieces of the trimmed text between runs of whitespace.
int countWords(const QString& text);
// The seed field's validator: a translated error, or nothing when the count is accepted.
std::optional<QString> validateSeedField(const QString& text);
// Whether the live counter shows the count as complete.
bool isCompleteWordCount(int count);
// The words of the text (case ignored) that are not in the list, in order, repeats included.
QStringList findInvalidWords(const WordList& list, const QString& text);
// At most 6 list words, alphabetically, that complete the word before the cursor.
QStringList wordSuggestions(const WordList& list, const QString& text, int cursor);

struct EditedText {
    QString text;
    int cursor = 0;
    bool operator==(const EditedText&) const = default;
};
// Replaces the word before the cursor by `word` and one space, dropping the whitespace after
// the cursor; the cursor lands after that space.
EditedText applySuggestion(const QString& text, int cursor, const QString& word);

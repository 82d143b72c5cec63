#pragma once

#include "vault/bip39_lists.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The words of a mnemonic: the pieces between runs of whitespace (the ideographic space of
// Japanese mnemonics included).
QStringList splitMnemonic(const QString& text);

enum class ChecksumState {
    ok,
    mismatch,
    // Not a BIP39 length (12, 15, 18, 21 or 24 words), or some word outside the list.
    notChecked,
};

struct UnknownWord {
    int position = 0; // 1 for the first word
    QString word;     // as typed
    QStringList closest;
    bool operator==(const UnknownWord&) const = default;
};

// Past either bound a text is not a mnemonic (the longest has 24 words, and a few hundred
// characters even with numbers and line breaks pasted along): it is said so once, and neither the
// words nor the closest words are looked up, so a long paste costs a key press nothing.
inline constexpr int maxMnemonicWords = 48;
inline constexpr int maxMnemonicCharacters = 1000;
// The unknown words that get closest words: the first ones, which the hints under the field show.
inline constexpr int hintedUnknownWords = 3;

struct MnemonicReport {
    // The list that holds every word (the one whose checksum matches when several do, else the
    // first of allBip39Languages); otherwise the one that holds most of them. Nothing when no
    // word is in any list.
    std::optional<Bip39Language> language;
    ChecksumState checksum = ChecksumState::notChecked;
    // The words outside the chosen list, in order; the first hintedUnknownWords of them with the
    // closest words of that list.
    QList<UnknownWord> unknownWords;
    // More than maxMnemonicWords words or maxMnemonicCharacters characters: nothing else is set.
    bool tooLong = false;
};

// Checks the words, the language and the BIP39 checksum, or only that the text is too long to be
// a mnemonic. Reads the lists on first use (WordListError when one cannot be read).
MnemonicReport checkMnemonic(const QString& text);

// The completions of the word before the cursor (wordSuggestions) from the report's list; when
// none was detected, from the first list, in the order of allBip39Languages, that completes it.
QStringList completionsFor(const MnemonicReport& report, const QString& text, int cursor);

// Whether the 11-bit word indices carry a valid BIP39 checksum; false for other lengths.
bool checksumMatches(const QList<int>& indices);

// Up to `limit` words of the list closest to `word` (a comparableWord): the list word that
// shares its first four letters, then those at the smallest edit distance (a letter dropped,
// added, replaced, or two neighbours swapped count one), longer shared beginnings first.
QStringList closestWords(const Bip39List& list, const QString& word, int limit = 3);

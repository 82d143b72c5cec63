#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <stdexcept>

// The ten official BIP39 word lists, in the order a mnemonic's language is chosen among them.
enum class Bip39Language {
    english,
    french,
    spanish,
    italian,
    portuguese,
    czech,
    japanese,
    korean,
    chineseSimplified,
    chineseTraditional,
};

inline constexpr std::array allBip39Languages{
    Bip39Language::english,           Bip39Language::french,     Bip39Language::spanish,
    Bip39Language::italian,           Bip39Language::portuguese, Bip39Language::czech,
    Bip39Language::japanese,          Bip39Language::korean,     Bip39Language::chineseSimplified,
    Bip39Language::chineseTraditional};

// The list's name as in its file name: "english", "chinese_simplified".
QString bip39ListName(Bip39Language language);

// What a typed word is compared as: NFKD, then case-folded. The French and Spanish lists are
// stored decomposed while keyboards type composed accents.
QString comparableWord(const QString& word);

// How a list word is shown and typed in: composed (NFC), as keyboards type accents.
QString displayWord(const QString& comparable);

// A word-list asset could not be read.
class WordListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One list: its 2048 words (comparable forms, file order) and each word's index.
struct Bip39List {
    Bip39Language language = Bip39Language::english;
    QStringList words;
    QHash<QString, int> indexOf;

    bool contains(const QString& comparable) const { return indexOf.contains(comparable); }
};

// The compiled-in list, read on first use and kept for the life of the process; safe on any
// thread. Throws WordListError when the resource cannot be read.
const Bip39List& bip39List(Bip39Language language);

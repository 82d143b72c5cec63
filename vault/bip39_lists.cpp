/*
 * Loads word lists from resource files on demand and caches one per language. List words are
 * stored in the form comparableWord gives, so text must go through it too before it is looked up
 * or matched. displayWord composes such a word again for showing.
 */
#include "vault/bip39_lists.h"

#include <QFile>

#include <mutex>
#include <optional>

QString bip39ListName(Bip39Language language) {
    switch (language) {
    case Bip39Language::english:
        return QStringLiteral("english");
    case Bip39Language::french:
        return QStringLiteral("french");
    case Bip39Language::spanish:
        return QStringLiteral("spanish");
    case Bip39Language::italian:
        return QStringLiteral("italian");
    case Bip39Language::portuguese:
        return QStringLiteral("portuguese");
    case Bip39Language::czech:
        return QStringLiteral("czech");
    case Bip39Language::japanese:
        return QStringLiteral("japanese");
    case Bip39Language::korean:
        return QStringLiteral("korean");
    case Bip39Language::chineseSimplified:
        return QStringLiteral("chinese_simplified");
    case Bip39Language::chineseTraditional:
        return QStringLiteral("chinese_traditional");
    }
    return {};
}

QString comparableWord(const QString& word) {
    // Decomposing makes a composed accent and a letter with a combining accent the same characters
    // before case is folded.
    return word.normalized(QString::NormalizationForm_KD).toCaseFolded();
}

QString displayWord(const QString& comparable) {
    return comparable.normalized(QString::NormalizationForm_C);
}

namespace {
Bip39List readList(Bip39Language language) {
    QFile file(QStringLiteral(":/assets/bip39/%1.txt").arg(bip39ListName(language)));
    if (!file.open(QIODevice::ReadOnly))
        throw WordListError("A BIP39 word list cannot be read");
    Bip39List list;
    list.language = language;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString word = comparableWord(line.trimmed());
        // Skips blank lines and repeats, so that a word's index stays equal to its position in
        // `words`. A repeat then shows up as a count below 2048.
        if (word.isEmpty() || list.indexOf.contains(word))
            continue;
        list.indexOf.insert(word, static_cast<int>(list.words.size()));
        list.words.append(word);
    }
    if (list.words.size() != 2048)
        throw WordListError("A BIP39 word list does not hold 2048 words");
    return list;
}
} // namespace

const Bip39List& bip39List(Bip39Language language) {
    static std::mutex mutex;
    static std::array<std::optional<Bip39List>, allBip39Languages.size()> cached;
    // The lock is held during the read, so threads asking for the same list load it once. A filled
    // slot is not written again, which keeps the returned reference valid after unlocking. If
    // readList throws, the slot stays empty and the next call tries again.
    const std::lock_guard lock(mutex);
    std::optional<Bip39List>& slot = cached[static_cast<std::size_t>(language)];
    if (!slot)
        slot = readList(language);
    return *slot;
}

/*
 * Loads the 1024 share words from the compiled-in resource and answers lookups in both directions,
 * from index to word and from word to index.
 */
#include "shares/share_words.h"

#include "vault/bip39_lists.h"

#include <QFile>
#include <QHash>

namespace {
constexpr int listSize = 1024;

struct ShareWordList {
    QStringList words;
    QHash<QString, int> indexOf;
};

ShareWordList readList() {
    QFile file(QStringLiteral(":/assets/slip39/wordlist.txt"));
    if (!file.open(QIODevice::ReadOnly))
        throw WordListError("The share word list cannot be read");
    ShareWordList list;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QString word = QString::fromLatin1(line.trimmed());
        if (word.isEmpty())
            continue;
        list.indexOf.insert(word, static_cast<int>(list.words.size()));
        list.words.append(word);
    }
    // Both sizes are checked because a repeated word overwrites its hash entry: 1024 lines with
    // one duplicate leave 1023 keys and are refused.
    if (list.words.size() != listSize || list.indexOf.size() != listSize)
        throw WordListError("The share word list does not hold 1024 words");
    return list;
}

const ShareWordList& list() {
    // If readList throws, the static stays uninitialised and the next call reads the resource
    // again.
    static const ShareWordList words = readList();
    return words;
}
} // namespace

const QStringList& shareWords() {
    return list().words;
}

std::optional<int> shareWordIndex(const QString& word) {
    const auto found = list().indexOf.constFind(word.trimmed().toLower());
    if (found == list().indexOf.constEnd())
        return std::nullopt;
    return *found;
}

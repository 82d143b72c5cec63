#include "vault/mnemonic.h"

#include "i18n/translate.h"

#include <QFile>

#include <algorithm>
#include <mutex>

namespace {
constexpr int maxSuggestions = 6;

QStringList splitAtWhitespace(const QString& text) {
    QStringList pieces;
    QString current;
    for (const QChar c : text) {
        if (!c.isSpace()) {
            current += c;
        } else if (!current.isEmpty()) {
            pieces.append(current);
            current.clear();
        }
    }
    if (!current.isEmpty())
        pieces.append(current);
    return pieces;
}

qsizetype lastWhitespace(const QString& text) {
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (text.at(i).isSpace())
            return i;
    }
    return -1;
}

template <std::size_t N> bool isOneOf(int count, const int (&counts)[N]) {
    return std::find(std::begin(counts), std::end(counts), count) != std::end(counts);
}

QString clampedBefore(const QString& text, int cursor) {
    return text.left(std::clamp<qsizetype>(cursor, 0, text.size()));
}
} // namespace

WordList parseWordList(const QByteArray& text) {
    WordList list;
    for (const QString& line : QString::fromUtf8(text).split(QLatin1Char('\n'))) {
        const QString word = line.trimmed().toLower();
        if (!word.isEmpty() && !list.lookup.contains(word)) {
            list.words.append(word);
            list.lookup.insert(word);
        }
    }
    return list;
}

const WordList& loadWordList() {
    static std::mutex mutex;
    static std::optional<WordList> cached;
    const std::lock_guard lock(mutex);
    if (!cached) {
        QFile file(QStringLiteral(":/assets/bip39_english.txt"));
        if (!file.open(QIODevice::ReadOnly))
            throw WordListError("The BIP39 word list cannot be read");
        cached = parseWordList(file.readAll());
    }
    return *cached;
}

// Counts without copying a word out: the text may be a mnemonic.
int countWords(const QString& text) {
    int count = 0;
    bool inWord = false;
    for (const QChar c : text) {
        if (!c.isSpace() && !inWord)
            ++count;
        inWord = !c.isSpace();
    }
    return count;
}

std::optional<QString> validateSeedField(const QString& text) {
    if (text.trimmed().isEmpty())
        return translate(QStringLiteral("val_required"));
    const int count = countWords(text);
    if (isOneOf(count, acceptedWordCounts))
        return std::nullopt;
    return translate(QStringLiteral("val_word_count"),
                     {{QStringLiteral("n"), QString::number(count)}});
}

bool isCompleteWordCount(int count) {
    return isOneOf(count, completeWordCounts);
}

QStringList findInvalidWords(const WordList& list, const QString& text) {
    QStringList invalid;
    for (const QString& word : splitAtWhitespace(text.toLower())) {
        if (!list.contains(word))
            invalid.append(word);
    }
    return invalid;
}

QStringList wordSuggestions(const WordList& list, const QString& text, int cursor) {
    if (cursor < 0 || list.isEmpty())
        return {};
    const QString before = clampedBefore(text, cursor);
    const QString typed = before.mid(lastWhitespace(before) + 1).toLower().trimmed();
    if (typed.size() < 2 || list.contains(typed))
        return {};
    QStringList suggestions;
    for (const QString& word : list.words) {
        if (suggestions.size() == maxSuggestions)
            break;
        if (word.startsWith(typed))
            suggestions.append(word);
    }
    suggestions.sort();
    return suggestions;
}

EditedText applySuggestion(const QString& text, int cursor, const QString& word) {
    const QString before = clampedBefore(text, cursor);
    const QString kept = before.left(lastWhitespace(before) + 1);
    QStringView after = QStringView(text).mid(before.size());
    while (!after.isEmpty() && after.front().isSpace())
        after = after.mid(1);
    const QString inserted = kept + word + QLatin1Char(' ');
    const QString newText = inserted + after.toString();
    return {newText, static_cast<int>(std::min(inserted.size(), newText.size()))};
}

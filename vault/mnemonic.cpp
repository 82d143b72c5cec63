/*
 * Counts and checks the words of a typed mnemonic, offers completions from a word list and puts a
 * chosen word into the text. wordSuggestions and applySuggestion both find the word before the
 * cursor through clampedBefore and lastWhitespace, so given the same text and cursor, the fragment
 * that was matched is the one replaced. Edits come back as new text with its cursor; the input is
 * left as it was.
 */
#include "vault/mnemonic.h"

#include "i18n/translate.h"

#include <algorithm>

namespace {
constexpr int maxSuggestions = 6;

// Gives -1 when there is no whitespace, so that callers adding 1 get the start of the text.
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

QStringList wordSuggestions(const Bip39List& list, const QString& text, int cursor) {
    // A negative cursor means no suggestions here, whereas applySuggestion treats it as 0.
    if (cursor < 0)
        return {};
    const QString before = clampedBefore(text, cursor);
    const QString typed = comparableWord(before.mid(lastWhitespace(before) + 1));
    // The length is taken after decomposition, so a single typed é already counts as two.
    if (typed.size() < 2 || list.contains(typed))
        return {};
    QStringList suggestions;
    for (const QString& word : list.words) {
        if (suggestions.size() == maxSuggestions)
            break;
        if (word.startsWith(typed))
            suggestions.append(displayWord(word));
    }
    return suggestions;
}

EditedText applySuggestion(const QString& text, int cursor, const QString& word) {
    const QString before = clampedBefore(text, cursor);
    const QString kept = before.left(lastWhitespace(before) + 1);
    QStringView after = QStringView(text).mid(before.size());
    while (!after.isEmpty() && after.front().isSpace())
        after = after.mid(1);
    // For "abandon ab" with the cursor at 10 and the word "ability", `kept` is "abandon " (8
    // characters), and the cursor lands at 8 + 7 + 1 = 16.
    const QString inserted = kept + word + QLatin1Char(' ');
    const QString newText = inserted + after.toString();
    return {newText, static_cast<int>(std::min(inserted.size(), newText.size()))};
}

EditedText replaceWordAt(const QString& text, int position, const QString& word) {
    int seen = 0;
    for (qsizetype start = 0; start < text.size();) {
        if (text.at(start).isSpace()) {
            ++start;
            continue;
        }
        qsizetype end = start;
        while (end < text.size() && !text.at(end).isSpace())
            ++end;
        // Words count from 1, so a position of 0 or less, or one past the last word, matches
        // nothing and the loop runs out to the unchanged text.
        if (++seen == position) {
            const QString replaced = text.left(start) + word + text.mid(end);
            return {replaced, static_cast<int>(start + word.size())};
        }
        start = end;
    }
    return {text, static_cast<int>(text.size())};
}

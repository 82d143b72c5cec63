/*
 * Turns typed text into a report on a BIP39 mnemonic. The text is split and its pieces made
 * comparable, then one language list is chosen by how many of them it holds, and everything after
 * that is judged against this list alone. Words outside it get neighbours by edit distance; the
 * checksum is computed for the report only when there are none and the count fits. Nothing is kept
 * here between calls: the report itself carries the chosen language on to the completions.
 */
#include "vault/mnemonic_check.h"

#include "vault/mnemonic.h"

#include <QCryptographicHash>
#include <QVarLengthArray>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {
constexpr int uniquePrefix = 4; // BIP39 words differ in their first four letters

// One missing word empties the whole result, because a shorter list would shift the bits of every
// later word. checksumMatches then refuses the empty list by its length.
QList<int> indicesIn(const Bip39List& list, const QStringList& comparable) {
    QList<int> indices;
    for (const QString& word : comparable) {
        const auto found = list.indexOf.constFind(word);
        if (found == list.indexOf.constEnd())
            return {};
        indices.append(*found);
    }
    return indices;
}

int wordsIn(const Bip39List& list, const QStringList& comparable) {
    return static_cast<int>(
        std::count_if(comparable.begin(), comparable.end(),
                      [&](const QString& word) { return list.contains(word); }));
}

// Restricted edit distance (adjacent swaps count one), or limit + 1 once it is beyond limit.
// Three rolling rows in one buffer, whose pointers turn after each row (swapping the arrays
// themselves moved their inline storage): this runs against every word of a list for each
// unknown word.
int editDistance(const QString& a, const QString& b, int limit) {
    // Each insertion or deletion changes the length by one and a swap or replacement by none, so
    // the difference in length is a lower bound of the distance.
    if (std::abs(a.size() - b.size()) > limit)
        return limit + 1;
    const QChar* x = a.constData();
    const QChar* y = b.constData();
    const qsizetype m = b.size();
    // The 96 inline integers hold three rows for a `b` of up to 31 characters (3 * 32); a longer
    // one moves the buffer to the heap.
    QVarLengthArray<int, 96> rows(3 * (m + 1));
    int* beforePrevious = rows.data();
    int* previous = beforePrevious + (m + 1);
    int* current = previous + (m + 1);
    for (qsizetype j = 0; j <= m; ++j)
        previous[j] = static_cast<int>(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        current[0] = static_cast<int>(i);
        int rowMinimum = current[0];
        for (qsizetype j = 1; j <= m; ++j) {
            const int cost = x[i - 1] == y[j - 1] ? 0 : 1;
            int best = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            // A swap of neighbours continues from two rows back: "ab" to "ba" costs 1 instead of
            // 2. The test i > 1 also keeps beforePrevious from being read before a row has been
            // turned into it.
            if (i > 1 && j > 1 && x[i - 1] == y[j - 2] && x[i - 2] == y[j - 1])
                best = std::min(best, beforePrevious[j - 2] + 1);
            current[j] = best;
            rowMinimum = std::min(rowMinimum, best);
        }
        // Later cells cannot come back within the limit: they build on this row, or by a swap on
        // the row before it plus one, and that row's minimum is at least `limit`.
        if (rowMinimum > limit)
            return limit + 1;
        std::swap(beforePrevious, previous); // the pointers, not the rows
        std::swap(previous, current);
    }
    // The last turn left the finished row in `previous`. With an empty `a` that is still the
    // initial row, so the distance is the length of `b`.
    return std::min(previous[m], limit + 1);
}

qsizetype sharedBeginning(const QString& a, const QString& b) {
    const qsizetype end = std::min(a.size(), b.size());
    qsizetype i = 0;
    while (i < end && a.constData()[i] == b.constData()[i])
        ++i;
    return i;
}

// One mistake always leaves one of the first two letters in place, or moves it by one: a cheap
// test that passes over most of a list before the edit distance is computed.
bool mayBeOneMistakeFrom(const QString& word, const QString& known) {
    if (word.size() < 2 || known.size() < 2)
        return true;
    const QChar* w = word.constData();
    const QChar* k = known.constData();
    // Compares the two letters in place, then crosswise: "bandon" reaches "abandon" because its
    // first letter is the second of the known word.
    return w[0] == k[0] || w[1] == k[1] || w[0] == k[1] || w[1] == k[0];
}

// Short words tolerate one mistake, longer ones two; a guess never replaces the whole word.
int distanceLimit(const QString& word) {
    const int limit = word.size() <= uniquePrefix ? 1 : 2;
    // The cap matters for the shortest input: one letter gets 0, and an empty word gets -1, which
    // no distance satisfies. Four letters get 1, five get 2.
    return std::min(limit, static_cast<int>(word.size()) - 1);
}

std::optional<Bip39Language> chosenLanguage(const QStringList& comparable) {
    // Without this exit an empty text would count as wholly held by the first list, since 0 of 0
    // words are found.
    if (comparable.isEmpty())
        return std::nullopt;
    std::optional<Bip39Language> firstHoldingAll;
    std::optional<Bip39Language> holdingMost;
    int most = 0;
    for (const Bip39Language language : allBip39Languages) {
        const Bip39List& list = bip39List(language);
        const int held = wordsIn(list, comparable);
        if (held == comparable.size()) {
            // A word can belong to several lists, so holding them all is not decisive. Only a
            // matching checksum ends the search; otherwise the first such list is remembered while
            // the others are tried.
            if (checksumMatches(indicesIn(list, comparable)))
                return language;
            if (!firstHoldingAll)
                firstHoldingAll = language;
        }
        // The strict comparison keeps the earlier list on a tie, and starting from 0 leaves out
        // lists that hold no word.
        if (held > most) {
            most = held;
            holdingMost = language;
        }
    }
    return firstHoldingAll ? firstHoldingAll : holdingMost;
}
} // namespace

QStringList splitMnemonic(const QString& text) {
    // QChar::isSpace covers U+3000, the ideographic space.
    QStringList words;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        // The position past the end counts as a space, which closes a last word without trailing
        // whitespace; it is tested first so that text[i] is never read there.
        const bool space = i == text.size() || text[i].isSpace();
        if (!space && start < 0)
            start = i;
        if (space && start >= 0) {
            words.append(text.mid(start, i - start));
            start = -1;
        }
    }
    return words;
}

bool checksumMatches(const QList<int>& indices) {
    const qsizetype words = indices.size();
    if (words < 12 || words > 24 || words % 3 != 0)
        return false;
    // Each word gives 11 bits, one in 33 of them checksum: 12 words make 132 bits, 4 of checksum
    // and 128 of entropy (16 bytes).
    const qsizetype totalBits = words * 11;
    const qsizetype checksumBits = totalBits / 33;
    const qsizetype entropyBits = totalBits - checksumBits;
    QByteArray entropy(entropyBits / 8, '\0');
    // Bits run from the highest of each index: bit 15 is in the second word (15 / 11 = 1), shifted
    // down by 10 - 4 = 6.
    auto bitAt = [&](qsizetype bit) { return (indices[bit / 11] >> (10 - bit % 11)) & 1; };
    for (qsizetype bit = 0; bit < entropyBits; ++bit)
        if (bitAt(bit))
            entropy[bit / 8] = static_cast<char>(entropy[bit / 8] | (0x80 >> (bit % 8)));
    const QByteArray hash = QCryptographicHash::hash(entropy, QCryptographicHash::Sha256);
    for (qsizetype bit = 0; bit < checksumBits; ++bit) {
        const int expected = (static_cast<unsigned char>(hash[bit / 8]) >> (7 - bit % 8)) & 1;
        if (bitAt(entropyBits + bit) != expected)
            return false;
    }
    return true;
}

QStringList closestWords(const Bip39List& list, const QString& word, int limit) {
    struct Candidate {
        int distance;
        qsizetype shared;
        int index;
    };
    const int maxDistance = distanceLimit(word);
    std::vector<Candidate> candidates;
    for (int index = 0; index < list.words.size(); ++index) {
        const QString& known = list.words[index];
        const qsizetype shared = sharedBeginning(word, known);
        // The unique beginning names the word whatever follows it.
        const bool samePrefix = word.size() >= uniquePrefix && shared >= uniquePrefix;
        // A shared prefix skips both this filter and the distance, so a word with a long wrong
        // ending still ranks first with distance 0.
        if (!samePrefix && !mayBeOneMistakeFrom(word, known))
            continue;
        const int distance = samePrefix ? 0 : editDistance(word, known, maxDistance);
        if (distance <= maxDistance)
            candidates.push_back({distance, shared, index});
    }
    // The list index settles the remaining ties, so the order is fixed although std::sort is not
    // stable.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.distance != b.distance)
            return a.distance < b.distance;
        if (a.shared != b.shared)
            return a.shared > b.shared;
        return a.index < b.index;
    });
    QStringList closest;
    for (const Candidate& candidate : candidates) {
        if (closest.size() == limit)
            break;
        closest.append(list.words[candidate.index]);
    }
    return closest;
}

MnemonicReport checkMnemonic(const QString& text) {
    // The length is tested first, so an overlong paste is refused before its words are counted.
    if (text.size() > maxMnemonicCharacters || countWords(text) > maxMnemonicWords)
        return MnemonicReport{std::nullopt, ChecksumState::notChecked, {}, true};
    const QStringList typed = splitMnemonic(text);
    // Stays parallel to `typed`: lookups use this form, while the report quotes the word as typed
    // at the same index.
    QStringList comparable;
    for (const QString& word : typed)
        comparable.append(comparableWord(word));
    MnemonicReport report;
    report.language = chosenLanguage(comparable);
    if (!report.language)
        return report;
    const Bip39List& list = bip39List(*report.language);
    // The size is read before the append, so the unknown words numbered 0, 1 and 2 get suggestions
    // and later ones an empty list.
    for (qsizetype i = 0; i < comparable.size(); ++i)
        if (!list.contains(comparable[i]))
            report.unknownWords.append({static_cast<int>(i + 1), typed[i],
                                        report.unknownWords.size() < hintedUnknownWords
                                            ? closestWords(list, comparable[i])
                                            : QStringList()});
    // The length conditions are repeated here because checksumMatches answers false for other
    // counts, which would show as a mismatch instead of notChecked.
    if (report.unknownWords.isEmpty() && comparable.size() % 3 == 0 && comparable.size() >= 12 &&
        comparable.size() <= 24)
        report.checksum = checksumMatches(indicesIn(list, comparable)) ? ChecksumState::ok
                                                                       : ChecksumState::mismatch;
    return report;
}

QStringList completionsFor(const MnemonicReport& report, const QString& text, int cursor) {
    // An empty answer from the detected list is final; the other lists are not tried.
    if (report.language)
        return wordSuggestions(bip39List(*report.language), text, cursor);
    for (const Bip39Language language : allBip39Languages) {
        QStringList found = wordSuggestions(bip39List(language), text, cursor);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

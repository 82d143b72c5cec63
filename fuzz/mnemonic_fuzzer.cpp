// The seed field's helpers on any text and any cursor position (negative, past the end, inside
// a surrogate pair): word count, validator, suggestions and their application, a word replaced,
// the word-list report.
#include "fuzz/fuzz_checks.h"
#include "vault/mnemonic.h"
#include "vault/mnemonic_check.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace {
// maxLength limits the UTF-8 bytes, not the characters. fromUtf8 turns malformed bytes into
// replacement characters, so whatever the fuzzer sends becomes a text.
QString consumeText(FuzzedDataProvider& input, std::size_t maxLength) {
    const std::string bytes = input.ConsumeRandomLengthString(maxLength);
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

void checkCount(const QString& text) {
    const int count = countWords(text);
    require(count >= 0, "a word count is never negative");
    require(countWords(QLatin1Char(' ') + text + QLatin1Char('\t')) == count,
            "surrounding whitespace does not change the count");
    // The line break matters: "ab" joined to "ab" without it would count as one word, not two.
    require(countWords(text + QLatin1Char('\n') + text) == 2 * count,
            "two texts joined by a line break count as their sum");
    const bool accepted = std::find(std::begin(acceptedWordCounts), std::end(acceptedWordCounts),
                                    count) != std::end(acceptedWordCounts);
    // The validator returns a value when it refuses the text and nothing when it accepts it, so
    // has_value() must be the opposite of accepted.
    require(validateSeedField(text).has_value() != accepted,
            "the validator accepts exactly the accepted counts");
    // Checked in one direction only: an accepted count may still be an incomplete one.
    require(!isCompleteWordCount(count) || accepted, "a complete count is an accepted one");
}

void checkSuggestions(const Bip39List& list, const QString& text, int cursor) {
    const QStringList suggestions = wordSuggestions(list, text, cursor);
    require(suggestions.size() <= 6, "at most six suggestions");
    require(cursor >= 0 || suggestions.isEmpty(), "a negative cursor suggests nothing");
    for (const QString& word : suggestions)
        require(list.contains(comparableWord(word)), "every suggestion is a list word");
}

void checkApplied(const QString& text, int cursor, const QString& word) {
    const EditedText edited = applySuggestion(text, cursor, word);
    require(edited.cursor >= 0 && edited.cursor <= edited.text.size(),
            "the new cursor lies inside the new text");
    // first() needs a length between 0 and the size of the view, so the range check has to come
    // before this one.
    require(QStringView(edited.text).first(edited.cursor).endsWith(word + QLatin1Char(' ')),
            "the chosen word and one space end right before the cursor");
    require(edited.cursor == edited.text.size() || !edited.text.at(edited.cursor).isSpace(),
            "no whitespace is left right after the cursor");
}

void checkReplaced(const QString& text, int position, const QString& word) {
    const EditedText edited = replaceWordAt(text, position, word);
    require(edited.cursor >= 0 && edited.cursor <= edited.text.size(),
            "the new cursor lies inside the new text");
    // A position that names no word may leave the text as it was; then nothing is asked of the
    // characters before the cursor.
    require(edited.text == text || QStringView(edited.text).first(edited.cursor).endsWith(word),
            "the word ends right before the cursor");
}
void checkReport(const QString& text, int cursor) {
    const MnemonicReport report = checkMnemonic(text);
    const qsizetype words = splitMnemonic(text).size();
    // Positions count from 1: in a phrase of 12 words the last one is 12, and 0 is refused.
    for (const UnknownWord& word : report.unknownWords)
        require(word.position >= 1 && word.position <= words && word.closest.size() <= 3,
                "an unknown word has its place in the phrase and at most three close words");
    require(report.checksum == ChecksumState::notChecked || report.unknownWords.isEmpty(),
            "the checksum is read only when every word is listed");
    require(completionsFor(report, text, cursor).size() <= 6, "at most six completions");
}
} // namespace

// The order of the reads decides what an input means: cursor, kind of word, word, text. Reordering
// them gives saved inputs another meaning.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Bip39List& list = bip39List(Bip39Language::english);
    FuzzedDataProvider input(data, size);
    const int cursor = input.ConsumeIntegral<int>();
    // Either a word of the list or up to 32 bytes of free text. The range includes its upper
    // bound, hence the minus one.
    const QString word =
        input.ConsumeBool()
            ? list.words.at(input.ConsumeIntegralInRange<qsizetype>(0, list.words.size() - 1))
            : consumeText(input, 32);
    const QString text = consumeText(input, 4096);

    checkCount(text);
    checkSuggestions(list, text, cursor);
    checkApplied(text, cursor, word);
    // The remainder keeps the sign and lies between -29 and 29, so positions stay near those of a
    // real phrase: 64 becomes 4 and -31 becomes -1.
    checkReplaced(text, cursor % 30, word);
    // Each unknown word is compared with a whole list: a short phrase keeps the runs fast.
    checkReport(text.left(300), cursor);
    return 0;
}

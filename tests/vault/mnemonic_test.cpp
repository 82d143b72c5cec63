/*
 * Tests the text functions behind a mnemonic input field: counting and validating words,
 * completing the word at the cursor, and replacing a word. The two editing functions return the
 * new text together with the new cursor, and both are compared at once. Cursors count UTF-16 units
 * from the start and may lie outside the text, in which case the nearest end is used.
 */
#include "vault/mnemonic.h"

#include "i18n/translate.h"

#include <gtest/gtest.h>

namespace {
// Puts the separator between the words and not around them: three times "a" gives "a a a".
QString repeated(const QString& word, int times, const QString& separator = QStringLiteral(" ")) {
    return QStringList(QList<QString>(times, word)).join(separator);
}

TEST(CountWordsTest, WhitespaceRunsSeparateWords) {
    struct Case {
        QString text;
        int count;
    };
    // The no-break space (00a0) and the ideographic space (3000) separate words too, and \r\n
    // counts as one gap.
    const Case cases[] = {
        {QString(), 0},
        {QStringLiteral(" \t\n "), 0},
        {QStringLiteral("one"), 1},
        {QStringLiteral("  one \t\t two\r\nthree\n"), 3},
        {QStringLiteral("one\u00a0two\u3000three"), 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(countWords(c.text), c.count) << c.text.toStdString();
}

TEST(ValidateSeedFieldTest, OnlyTheCountMatters) {
    const QString word = QStringLiteral("abandon");
    // Whitespace alone gets the same message as an empty field, not a word count of zero.
    EXPECT_EQ(validateSeedField(QString()), translate(QStringLiteral("val_required")));
    EXPECT_EQ(validateSeedField(QStringLiteral(" \n ")), translate(QStringLiteral("val_required")));
    for (int count : {12, 15, 18, 21, 24})
        EXPECT_EQ(validateSeedField(repeated(word, count)), std::nullopt) << count;
    // 11 and 13 lie on either side of an accepted count and 25 just past the largest. The message
    // must carry the number of words, unaffected by the four-character gaps between them.
    for (int count : {1, 11, 13, 25}) {
        EXPECT_EQ(validateSeedField(repeated(word, count, QStringLiteral(" \t\n "))),
                  translate(QStringLiteral("val_word_count"),
                            {{QStringLiteral("n"), QString::number(count)}}));
    }
    // Not in the list, wrong checksum, capitals: the validator does not look.
    EXPECT_EQ(validateSeedField(repeated(QStringLiteral("XYZZY"), 12)), std::nullopt);
}

TEST(ValidateSeedFieldTest, CompleteCountsAreASubset) {
    // 15 and 21 pass validateSeedField but do not count as complete here, so the two checks cannot
    // replace each other.
    for (int count = 0; count <= 25; ++count)
        EXPECT_EQ(isCompleteWordCount(count), count == 12 || count == 18 || count == 24) << count;
}

TEST(WordSuggestionsTest, CompletesTheWordBeforeTheCursor) {
    const Bip39List& list = bip39List(Bip39Language::english);
    struct Case {
        QString text;
        int cursor;
        QStringList expected;
    };
    // Completion needs at least two letters before the cursor: "ab" with the cursor at 1 offers
    // nothing. In "zoo zebr other" 8 is just after "zebr", and the text behind it is ignored. The
    // list has more words in "ab" than the six expected, so the result is cut at six in list
    // order. A finished word such as "zoo" does not suggest itself.
    const Case cases[] = {
        {QStringLiteral("ab"),
         2,
         {QStringLiteral("abandon"), QStringLiteral("ability"), QStringLiteral("able"),
          QStringLiteral("about"), QStringLiteral("above"), QStringLiteral("absent")}},
        {QStringLiteral("zoo ZE"), 6, {QStringLiteral("zebra"), QStringLiteral("zero")}},
        {QStringLiteral("zoo zebr other"), 8, {QStringLiteral("zebra")}},
        {QStringLiteral("zoo zebr"), 100, {QStringLiteral("zebra")}},
        {QStringLiteral("a"), 1, {}},
        {QStringLiteral("zoo"), 3, {}},
        {QStringLiteral("zoo "), 4, {}},
        {QStringLiteral("qq"), 2, {}},
        {QStringLiteral("ab"), -1, {}},
        {QStringLiteral("ab"), 1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wordSuggestions(list, c.text, c.cursor), c.expected) << c.text.toStdString();
}

TEST(WordSuggestionsTest, AccentsTypedComposedOrNotCompleteToTheComposedWord) {
    const Bip39List& french = bip39List(Bip39Language::french);
    const QString composed = QStringLiteral("\u00e9l\u00e9g");     // élég
    const QString decomposed = QStringLiteral("E\u0301le\u0301g"); // Élég, accents apart
    // The same letters take 4 units composed and 6 decomposed, so the cursor has to come from each
    // text's own size.
    for (const QString& typed : {composed, decomposed})
        EXPECT_EQ(wordSuggestions(french, typed, static_cast<int>(typed.size())),
                  QStringList{QStringLiteral("\u00e9l\u00e9gant")});
}

TEST(ApplySuggestionTest, ReplacesThePartialWordAndLeavesOneSpace) {
    struct Case {
        QString text;
        int cursor;
        QString word;
        EditedText expected;
    };
    // The new cursor lies behind the single space after the word: 8 + 7 + 1 = 16 for "abandon
    // ability ". Two spaces before "zoo" shrink to one, while the tab before "ze" stays. Cursor 99
    // acts as the end of the text, and -3 as its start, where the word is inserted in front of
    // "ab".
    const Case cases[] = {
        {QStringLiteral("abandon abi"),
         11,
         QStringLiteral("ability"),
         {QStringLiteral("abandon ability "), 16}},
        {QStringLiteral("abandon abi  zoo"),
         11,
         QStringLiteral("ability"),
         {QStringLiteral("abandon ability zoo"), 16}},
        {QStringLiteral("ab"), 99, QStringLiteral("able"), {QStringLiteral("able "), 5}},
        {QStringLiteral("ab"), -3, QStringLiteral("able"), {QStringLiteral("able ab"), 5}},
        {QStringLiteral("x\tze"), 4, QStringLiteral("zero"), {QStringLiteral("x\tzero "), 7}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(applySuggestion(c.text, c.cursor, c.word), c.expected) << c.text.toStdString();
}

TEST(ReplaceWordAtTest, ReplacesOnlyTheWordAtItsPositionAndKeepsTheSpacing) {
    struct Case {
        QString text;
        int position;
        EditedText expected;
    };
    const QString text = QStringLiteral(" abandn\tzoo\n\nabble ");
    // Positions count words from one, and the cursor ends right behind the replacement: the third
    // word starts at 13, so 13 + 7 = 20. A position without a word leaves the text as it was and
    // puts the cursor at its end.
    const Case cases[] = {
        {text, 1, {QStringLiteral(" abandon\tzoo\n\nabble "), 8}},
        {text, 3, {QStringLiteral(" abandn\tzoo\n\nabandon "), 20}},
        {text, 4, {text, static_cast<int>(text.size())}},
        {text, 0, {text, static_cast<int>(text.size())}},
        {QString(), 1, {QString(), 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(replaceWordAt(c.text, c.position, QStringLiteral("abandon")), c.expected)
            << c.position;
}
} // namespace

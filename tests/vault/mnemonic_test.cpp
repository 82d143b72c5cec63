#include "vault/mnemonic.h"

#include "i18n/translate.h"

#include <gtest/gtest.h>

namespace {
QString repeated(const QString& word, int times, const QString& separator = QStringLiteral(" ")) {
    return QStringList(QList<QString>(times, word)).join(separator);
}

TEST(WordListTest, CompiledInListHasTheBip39Words) {
    const WordList& list = loadWordList();
    EXPECT_EQ(list.words.size(), 2048);
    EXPECT_EQ(list.words.first(), QStringLiteral("abandon"));
    EXPECT_EQ(list.words.last(), QStringLiteral("zoo"));
    EXPECT_EQ(&loadWordList(), &list);
}

TEST(WordListTest, LinesAreTrimmedLowerCasedAndEmptyOnesDropped) {
    const WordList list = parseWordList("Zeta\r\n  alpha \n\n\t\nzeta\n\xc3\x89t\xc3\xa9");
    EXPECT_EQ(list.words, (QStringList{QStringLiteral("zeta"), QStringLiteral("alpha"),
                                       QStringLiteral("été")}));
    EXPECT_TRUE(list.contains(QStringLiteral("été")));
}

TEST(CountWordsTest, WhitespaceRunsSeparateWords) {
    struct Case {
        QString text;
        int count;
    };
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
    EXPECT_EQ(validateSeedField(QString()), translate(QStringLiteral("val_required")));
    EXPECT_EQ(validateSeedField(QStringLiteral(" \n ")), translate(QStringLiteral("val_required")));
    for (int count : {12, 15, 18, 21, 24})
        EXPECT_EQ(validateSeedField(repeated(word, count)), std::nullopt) << count;
    for (int count : {1, 11, 13, 25}) {
        EXPECT_EQ(validateSeedField(repeated(word, count, QStringLiteral(" \t\n "))),
                  translate(QStringLiteral("val_word_count"),
                            {{QStringLiteral("n"), QString::number(count)}}));
    }
    // Not in the list, wrong checksum, capitals: the validator does not look.
    EXPECT_EQ(validateSeedField(repeated(QStringLiteral("XYZZY"), 12)), std::nullopt);
}

TEST(ValidateSeedFieldTest, CompleteCountsAreASubset) {
    for (int count = 0; count <= 25; ++count)
        EXPECT_EQ(isCompleteWordCount(count), count == 12 || count == 18 || count == 24) << count;
}

TEST(FindInvalidWordsTest, ListsMisspeltWordsInOrderIgnoringCase) {
    const WordList& list = loadWordList();
    EXPECT_EQ(
        findInvalidWords(list, QStringLiteral(" Abandon ABILITY  ablle\tzoo ablle  xyz ")),
        (QStringList{QStringLiteral("ablle"), QStringLiteral("ablle"), QStringLiteral("xyz")}));
    // Right words with a wrong checksum are fine.
    EXPECT_TRUE(findInvalidWords(list, repeated(QStringLiteral("zoo"), 12)).isEmpty());
    EXPECT_TRUE(findInvalidWords(list, QString()).isEmpty());
}

TEST(WordSuggestionsTest, CompletesTheWordBeforeTheCursor) {
    const WordList& list = loadWordList();
    struct Case {
        QString text;
        int cursor;
        QStringList expected;
    };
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
    EXPECT_TRUE(wordSuggestions(WordList{}, QStringLiteral("ab"), 2).isEmpty());
}

TEST(ApplySuggestionTest, ReplacesThePartialWordAndLeavesOneSpace) {
    struct Case {
        QString text;
        int cursor;
        QString word;
        EditedText expected;
    };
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
} // namespace

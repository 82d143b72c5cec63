#include "shares/share_checksum.h"
#include "shares/share_error.h"
#include "shares/share_format.h"
#include "shares/share_words.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {
Share sampleShare(ShareForm form, std::size_t valueBytes) {
    SecretBytes value(valueBytes);
    for (std::size_t i = 0; i < valueBytes; ++i)
        value.data()[i] = static_cast<unsigned char>(i * 37 + 11);
    return {0x5a5a, form, 3, 2, 2, 3, 7, 4, std::move(value)};
}

QString withWord(const QString& text, int position, const QString& word) {
    QStringList words = text.split(QLatin1Char(' '));
    words[position - 1] = word;
    return words.join(QLatin1Char(' '));
}

// A different word of the list at the same place.
QString neighbourOf(const QString& word) {
    const int index = *shareWordIndex(word);
    return shareWords()[(index + 1) % 1024];
}

ShareError errorReading(const QString& text, int number = 1) {
    try {
        readShare(text, number);
    } catch (const ShareError& error) {
        return error;
    }
    throw std::runtime_error("the share was read");
}

TEST(ShareFormatTest, EveryFieldSurvivesWritingAndReadingInBothForms) {
    for (const ShareForm form : {ShareForm::plain, ShareForm::extendable})
        for (const std::size_t bytes : {16u, 20u, 24u, 28u, 32u}) {
            SCOPED_TRACE(bytes);
            const Share written = sampleShare(form, bytes);
            const QString text = shareMnemonic(written);
            EXPECT_EQ(text.split(QLatin1Char(' ')).size(),
                      7 + static_cast<int>((bytes * 8 + 9) / 10));
            // Any case and any whitespace between the words.
            const Share read =
                readShare(QStringLiteral("\n ") +
                          text.toUpper().replace(QLatin1Char(' '), QStringLiteral(" \t ")));
            EXPECT_EQ(read.identifier, written.identifier);
            EXPECT_EQ(read.form, form);
            EXPECT_EQ(read.exponent, written.exponent);
            EXPECT_EQ(read.groupIndex, written.groupIndex);
            EXPECT_EQ(read.groupThreshold, written.groupThreshold);
            EXPECT_EQ(read.groupCount, written.groupCount);
            EXPECT_EQ(read.memberIndex, written.memberIndex);
            EXPECT_EQ(read.memberThreshold, written.memberThreshold);
            EXPECT_EQ(read.value.view(), written.value.view());
        }
}

// The customisation string is part of the checksum: a share's words checked as the other form
// fail, so the flag cannot be flipped unnoticed.
TEST(ShareFormatTest, TheChecksumDependsOnTheForm) {
    const WordIndices words = shareWordIndices(sampleShare(ShareForm::extendable, 16));
    EXPECT_TRUE(shareChecksumMatches(ShareForm::extendable, words));
    EXPECT_FALSE(shareChecksumMatches(ShareForm::plain, words));
}

// One wrong word anywhere, flag and checksum words included, is found and named; the error
// names the share by its place among those given.
TEST(ShareFormatTest, AChecksumFailureNamesTheShareAndTheWrongWord) {
    const QString text = shareMnemonic(sampleShare(ShareForm::extendable, 32));
    const int count = static_cast<int>(text.split(QLatin1Char(' ')).size());
    for (const int position : {1, 2, 3, 17, count}) {
        SCOPED_TRACE(position);
        const QString word = text.split(QLatin1Char(' '))[position - 1];
        const ShareError error = errorReading(withWord(text, position, neighbourOf(word)), 3);
        EXPECT_EQ(error.problem(), ShareProblem::checksum);
        EXPECT_TRUE(error.unreadable());
        EXPECT_EQ(error.share(), 3);
        EXPECT_EQ(error.word(), position);
    }
    QString twoWrong = withWord(text, 5, neighbourOf(text.split(QLatin1Char(' '))[4]));
    twoWrong = withWord(twoWrong, 9, neighbourOf(twoWrong.split(QLatin1Char(' '))[8]));
    const ShareError error = errorReading(twoWrong);
    EXPECT_EQ(error.problem(), ShareProblem::checksum);
    EXPECT_EQ(error.word(), 0);
}

TEST(ShareFormatTest, WordsOutsideTheListAndShortSharesAreRefused) {
    const QString text = shareMnemonic(sampleShare(ShareForm::plain, 16));
    const ShareError unknown = errorReading(withWord(text, 4, QStringLiteral("zebra")), 2);
    EXPECT_EQ(unknown.problem(), ShareProblem::unknownWord);
    EXPECT_EQ(unknown.share(), 2);
    EXPECT_EQ(unknown.word(), 4);
    EXPECT_EQ(QString::fromUtf8(unknown.what()).contains(QStringLiteral("zebra")), false)
        << "a word of a share is never in a message";
    const QStringList words = text.split(QLatin1Char(' '));
    EXPECT_EQ(errorReading(QStringList(words.mid(0, 19)).join(QLatin1Char(' '))).problem(),
              ShareProblem::badLength);
    EXPECT_EQ(errorReading(QString()).problem(), ShareProblem::badLength);
    EXPECT_EQ(errorReading(QStringLiteral("academic ").repeated(60)).problem(),
              ShareProblem::badLength);
}

// The words of a share edited by `edit` (data words only), with a checksum that matches again.
template <class Edit> QString rewritten(const Share& share, Edit edit) {
    const WordIndices words = shareWordIndices(share);
    WordIndices data;
    for (std::size_t i = 0; i + 3 < words.size(); ++i)
        data.append(words[i]);
    edit(data);
    QStringList text;
    for (const std::uint16_t word : data)
        text.append(shareWords()[word]);
    for (const std::uint16_t word : shareChecksum(share.form, data))
        text.append(shareWords()[word]);
    return text.join(QLatin1Char(' '));
}

// Shares whose checksum matches but whose fields no share can have.
TEST(ShareFormatTest, WellFormedButImpossibleSharesSayWhy) {
    const Share share = sampleShare(ShareForm::extendable, 16);
    const struct {
        const char* name;
        QString text;
        ShareProblem problem;
    } cases[] = {
        // The value's first word starts with the two padding bits.
        {"a padding bit set", rewritten(share, [](WordIndices& w) { w[4] |= 0x200; }),
         ShareProblem::badPadding},
        // One word more: 140 value bits, 12 of them padding.
        {"more padding than a byte", rewritten(share, [](WordIndices& w) { w.append(0); }),
         ShareProblem::badPadding},
        // The third word holds the group index, the group threshold minus one and the top two
        // bits of the group count minus one: 16 groups needed out of 3.
        {"more groups needed than there are",
         rewritten(
             share,
             [](WordIndices& w) { w[2] = static_cast<std::uint16_t>((w[2] & 0x3c3) | 0x3c); }),
         ShareProblem::groupsAboveCount},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ShareError error = errorReading(c.text, 2);
        EXPECT_EQ(error.problem(), c.problem) << error.what();
        EXPECT_EQ(error.share(), 2);
        EXPECT_TRUE(error.unreadable());
    }
}

TEST(ShareFormatTest, FieldsOutOfRangeAreNotWritten) {
    Share noGroups = sampleShare(ShareForm::extendable, 16);
    noGroups.groupThreshold = 4; // more than the 3 groups
    EXPECT_THROW(shareWordIndices(noGroups), std::invalid_argument);
    EXPECT_THROW(shareWordIndices(sampleShare(ShareForm::extendable, 15)), std::invalid_argument);
    EXPECT_THROW(shareWordIndices(sampleShare(ShareForm::extendable, 17)), std::invalid_argument);
}
} // namespace

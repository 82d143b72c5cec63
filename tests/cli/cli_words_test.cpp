/*
 * Feeds a mnemonic to the words command through standard input and compares the whole of standard
 * output, so one line too many fails as well. Exit code 0 goes with a good checksum, 1 with a
 * mismatch or an unlisted word.
 */
#include "cli_runner.h"

#include <gtest/gtest.h>

namespace {

struct WordsCase {
    const char* name;
    QString mnemonic;
    int exitCode;
    QByteArray out;
};

class WordsCommand : public ::testing::TestWithParam<WordsCase> {};

TEST_P(WordsCommand, PrintsListChecksumAndClosestWordsNeverThePhrase) {
    const WordsCase& c = GetParam();
    const CliRun run = runCli({QStringLiteral("words")}, c.mnemonic.toUtf8() + '\n');
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err.constData();
    EXPECT_EQ(run.out, c.out);
    // Checked for each case, though only a_typo contains this word: the report may give its
    // position and similar words, but not what was typed.
    EXPECT_FALSE(run.out.contains("abuot") || run.err.contains("abuot"));
}

const QString legalWinner =
    QStringLiteral("legal winner thank year wave sausage worth useful legal winner thank yellow");

// "zoo" is a listed word, so that case gets as far as the checksum and fails there. In a_typo
// eleven repeats put the misspelling at word 12, and the checksum is not checked.
INSTANTIATE_TEST_SUITE_P(
    Cases, WordsCommand,
    ::testing::Values(
        WordsCase{"valid", legalWinner, 0, "language: english\nchecksum: ok\n"},
        WordsCase{"french_composed_accents_and_capitals",
                  QStringLiteral("IMPLORER visage sonnette voyage véloce pourpre volaille "
                                 "tribunal implorer visage sonnette voyelle")
                      .normalized(QString::NormalizationForm_C),
                  0, "language: french\nchecksum: ok\n"},
        WordsCase{"one_word_replaced",
                  QString(legalWinner).replace(QStringLiteral("yellow"), QStringLiteral("zoo")), 1,
                  "language: english\nchecksum: mismatch\n"},
        WordsCase{"a_typo", QStringLiteral("abandon ").repeated(11) + QStringLiteral("abuot"), 1,
                  "language: english\nchecksum: not checked\n"
                  "word 12: not in the list; closest: about, abuse, adult\n"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

/*
 * Feeds mnemonics to the words command and checks the language, checksum and fingerprint lines it
 * prints. The parameterized cases compare the whole standard output, while the fingerprint tests
 * look at its last line or at the error message. Exit code 0 goes with a valid phrase, 1 with a
 * phrase that fails and 2 with wrong use of the passphrase file.
 */
#include "cli_fixtures.h"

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
    // Only the a_typo case types this word; its output must point to it by position, as word 12,
    // without quoting it.
    EXPECT_FALSE(run.out.contains("abuot") || run.err.contains("abuot"));
}

// The one_word_replaced case works on a copy, since replace() changes the string in place.
const QString legalWinner =
    QStringLiteral("legal winner thank year wave sausage worth useful legal winner thank yellow");

// Form C stores the accented letter of véloce as one code point, and the command must accept it
// along with capitals. A wrong word that is in the list gives a checksum mismatch, but a word
// outside the list leaves the checksum unchecked.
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

const QString abandonAbout = QStringLiteral("abandon ").repeated(11) + QStringLiteral("about");

class WordsFingerprint : public CliTest {};

// The published fingerprints of one phrase without and with a BIP39 passphrase; the phrase and
// the passphrase stay off the output.
TEST_F(WordsFingerprint, PrintsTheWalletsFingerprintWithThePassphraseOfTheFile) {
    // The passphrase file ends in a newline that must not count as part of the passphrase. The
    // last case swaps the twelfth word for a twelfth "abandon", which breaks the checksum, so the
    // fingerprint line says none and the exit code is 1.
    const struct {
        QStringList arguments;
        QString mnemonic;
        int exitCode;
        QByteArray lastLine;
    } cases[] = {
        {{"words", "--fingerprint"}, abandonAbout, 0, "fingerprint: 73c5da0a\n"},
        {{"words", "--fingerprint", "--passphrase-file",
          writeFile(QStringLiteral("passphrase.txt"), "TREZOR\n")},
         abandonAbout.toUpper(),
         0,
         "fingerprint: b4e3f5ed\n"},
        {{"words", "--fingerprint"},
         QString(abandonAbout).replace(QStringLiteral("about"), QStringLiteral("abandon")),
         1,
         "fingerprint: none (not a valid BIP39 phrase)\n"},
    };
    for (const auto& c : cases) {
        const CliRun run = runCli(c.arguments, c.mnemonic.toUtf8() + '\n');
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.constData();
        EXPECT_TRUE(run.out.endsWith(c.lastLine)) << run.out.constData();
        EXPECT_FALSE(run.out.contains("abandon") || run.err.contains("abandon"));
        EXPECT_FALSE(run.out.contains("TREZOR") || run.err.contains("TREZOR"));
    }
}

TEST_F(WordsFingerprint, APassphraseFileWithoutTheFingerprintOrUnreadableIsAUsageError) {
    const QString passphrase = writeFile(QStringLiteral("passphrase.txt"), "TREZOR\n");
    const QString empty = writeFile(QStringLiteral("empty.txt"), QByteArray());
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{"words", "--passphrase-file", passphrase}, "only read with --fingerprint"},
        {{"words", "--fingerprint", "--passphrase-file", path(QStringLiteral("missing.txt"))},
         "cannot open the passphrase file"},
        {{"words", "--fingerprint", "--passphrase-file", empty}, "is empty"},
    };
    // The phrase is valid in each case, so exit code 2 can only come from the passphrase
    // arguments.
    for (const auto& c : cases) {
        const CliRun run = runCli(c.arguments, abandonAbout.toUtf8() + '\n');
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.constData();
        // Nothing may be printed before the refusal, not even the language and checksum lines.
        EXPECT_TRUE(run.out.isEmpty()) << run.out.constData();
    }
}

} // namespace

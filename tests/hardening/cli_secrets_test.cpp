/*
 * Runs the command-line tool as a child process on a table of accepted and refused inputs, and
 * checks where the secrets turn up. Each case seals the phrase into a packet file in its own
 * temporary folder, fills in the placeholders of its arguments and feeds its secrets through
 * standard input. Once the tool has exited, its exit code and both output streams are compared
 * with the table row.
 */
#include "vault/packet_cipher.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
const QString mnemonic = QStringLiteral(
    "abandon ability able about above absent absorb abstract absurd abuse access accidnt");
// Must stay a word of the phrase above, or searching standard error for it would prove nothing.
const QString misspelt = QStringLiteral("accidnt");
const QString password = QStringLiteral("correct horse 7");

struct CliRun {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    QStringList arguments; // "PACKET" and "DIR" stand for the test's packet file and folder
    QString input;         // standard input, one secret per line
    // In the table, 0 is success, 1 a wrong password and 2 refused input.
    int exitCode;
    bool printsMnemonic; // on standard output, for decrypt
};

// The command-line tool prints secrets only where asked (the mnemonic of decrypt, on standard
// output): its messages, warnings and errors on standard error never quote them.
class CliSecretsTest : public ::testing::TestWithParam<CliRun> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QFile file(dir.filePath(QStringLiteral("packet.json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const EncryptOptions quick{1000, systemUtcNow};
        // The local QFile flushes and closes when SetUp returns, so the packet is complete before
        // the tool starts.
        file.write(packetJsonText(encryptSeedNow(mnemonic, password, QString(), quick)).toUtf8());
    }

    QTemporaryDir dir;
};

TEST_P(CliSecretsTest, StandardErrorNeverQuotesASecret) {
    const CliRun& run = GetParam();
    QStringList arguments = run.arguments;
    arguments.replaceInStrings(QStringLiteral("PACKET"),
                               dir.filePath(QStringLiteral("packet.json")));
    arguments.replaceInStrings(QStringLiteral("DIR"), dir.path());
    QProcess cli;
    cli.start(QStringLiteral(QUILLMARK_CLI), arguments);
    ASSERT_TRUE(cli.waitForStarted());
    cli.write(run.input.toUtf8());
    // Ends standard input once the pending bytes are written; some inputs have no final newline,
    // so the tool needs the end of input to finish its last line.
    cli.closeWriteChannel();
    ASSERT_TRUE(cli.waitForFinished(120'000));

    const QString out = QString::fromUtf8(cli.readAllStandardOutput());
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    EXPECT_EQ(cli.exitCode(), run.exitCode) << err.toStdString();
    // Also catches the mistyped password of DecryptWrong, "correct horse 7x", since it contains
    // the right one.
    EXPECT_FALSE(err.contains(password)) << err.toStdString();
    EXPECT_FALSE(err.contains(misspelt)) << err.toStdString();
    // Two words are enough to catch a message that quotes only the start of the phrase.
    EXPECT_FALSE(err.contains(QStringLiteral("abandon ability"))) << err.toStdString();
    // Checks both ways: a successful decrypt must print the whole phrase, and every other case
    // must not.
    EXPECT_EQ(out.contains(mnemonic), run.printsMnemonic);
}

INSTANTIATE_TEST_SUITE_P(
    Cli, CliSecretsTest,
    ::testing::Values(
        CliRun{"DecryptRight",
               {QStringLiteral("decrypt"), QStringLiteral("PACKET")},
               password,
               0,
               true},
        CliRun{"DecryptWrong",
               {QStringLiteral("decrypt"), QStringLiteral("PACKET")},
               password + QLatin1Char('x'),
               1,
               false},
        CliRun{"EncryptMismatch",
               {QStringLiteral("encrypt"), QStringLiteral("--out"), QStringLiteral("DIR")},
               mnemonic + QLatin1Char('\n') + password + QStringLiteral("\nother password\n"),
               2,
               false},
        CliRun{"EncryptTooFewWords",
               {QStringLiteral("encrypt"), QStringLiteral("--out"), QStringLiteral("DIR")},
               mnemonic.section(QLatin1Char(' '), 1) + QLatin1Char('\n') + password,
               2,
               false},
        CliRun{"EncryptShortPassword",
               {QStringLiteral("encrypt"), QStringLiteral("--out"), QStringLiteral("DIR")},
               mnemonic + QStringLiteral("\nshort\nshort\n"),
               2,
               false},
        // The packet's phrase has a misspelt word, so its checksum cannot match.
        CliRun{"SplitRefusedPhraseOfAPacket",
               {QStringLiteral("split"), QStringLiteral("--threshold"), QStringLiteral("2"),
                QStringLiteral("--shares"), QStringLiteral("3"), QStringLiteral("PACKET")},
               password,
               2,
               false},
        CliRun{"SplitRefusedTypedPhrase",
               {QStringLiteral("split"), QStringLiteral("--threshold"), QStringLiteral("2"),
                QStringLiteral("--shares"), QStringLiteral("3")},
               mnemonic,
               2,
               false}),
    [](const ::testing::TestParamInfo<CliRun>& info) { return std::string(info.param.name); });

} // namespace

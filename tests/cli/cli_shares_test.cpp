// split and combine through pipes, as a script runs them.
#include "cli_fixtures.h"
#include "cli_photos.h"
#include "tests/sheet_photos/hostile_files.h"

namespace {
using SharesTest = CliTest;

// A valid twelve-word phrase whose last word carries the checksum. Commands print it followed by a
// newline, which is why the comparisons below append one.
const QString legalWinner =
    QStringLiteral("legal winner thank year wave sausage worth useful legal winner thank yellow");

// Splitting on the newline leaves an empty piece after the last one: "a\nb\n" gives "a", "b" and
// "". Dropping the empty pieces makes the size of the list the number of shares.
QList<QByteArray> lines(const QByteArray& out) {
    QList<QByteArray> all = out.split('\n');
    all.removeAll(QByteArray());
    return all;
}

QByteArray joined(const QList<QByteArray>& shares) {
    QByteArray text;
    for (const QByteArray& share : shares)
        text += share + '\n';
    return text;
}

// Gives the phrase on standard input and returns one share per entry. It uses EXPECT because
// ASSERT needs a function that returns void, so after a failed run the test goes on with whatever
// lines came out.
QList<QByteArray> split(const QStringList& options, const QString& mnemonic = legalWinner) {
    const CliRun run =
        runCli(QStringList{QStringLiteral("split")} + options, mnemonic.toUtf8() + '\n');
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    // The first 20 characters stand for the first share. Other text on the error stream is
    // allowed, since split may have notes to print there.
    EXPECT_FALSE(run.err.contains(run.out.left(20))) << "shares only on standard output";
    return lines(run.out);
}

TEST_F(SharesTest, AnyTwoOfThreeSharesGiveThePhraseBack) {
    const QList<QByteArray> shares = split({"--threshold", "2", "--shares", "3"});
    ASSERT_EQ(shares.size(), 3);
    // The three possible pairs of three shares. The pair {2, 0} hands over the later share first,
    // so the result may not depend on the order of input.
    for (const auto& [a, b] : std::vector<std::pair<int, int>>{{0, 1}, {2, 0}, {1, 2}}) {
        const CliRun run = runCli({"combine"}, joined({shares[a], shares[b]}));
        EXPECT_EQ(run.exitCode, 0) << run.err.constData();
        EXPECT_EQ(run.out, legalWinner.toUtf8() + '\n');
    }
}

// The shares carry no word list: read in another list they are another phrase.
TEST_F(SharesTest, TheWordListAndThePassphraseChooseThePhrase) {
    // The space and the tilde are the two ends of the printable ASCII range, so both limits are
    // accepted here.
    const QString passphrase = writeFile(QStringLiteral("passphrase.txt"), "my words ~1\n");
    const QList<QByteArray> shares =
        split({"--threshold", "2", "--shares", "2", "--passphrase-file", passphrase});
    const QByteArray input = joined(shares);
    EXPECT_EQ(runCli({"combine", "--passphrase-file", passphrase}, input).out,
              legalWinner.toUtf8() + '\n');
    // Leaving the passphrase out is no error: the command succeeds with some other phrase, and
    // only comparing the output shows the difference.
    const CliRun noPassphrase = runCli({"combine"}, input);
    EXPECT_EQ(noPassphrase.exitCode, 0) << "a passphrase is never checked";
    EXPECT_NE(noPassphrase.out, legalWinner.toUtf8() + '\n');
    // The passphrase is the right one this time, so the word list alone accounts for the different
    // phrase.
    const CliRun french =
        runCli({"combine", "--wordlist", "french", "--passphrase-file", passphrase}, input);
    EXPECT_EQ(french.exitCode, 0) << french.err.constData();
    EXPECT_NE(french.out, legalWinner.toUtf8() + '\n');
    // The French phrase goes back into split without an option that names its list, and the note
    // on the error stream must say which list was recognised.
    const CliRun roundTrip = runCli({"split", "--threshold", "2", "--shares", "2"}, french.out);
    EXPECT_TRUE(roundTrip.err.contains("in the french list")) << roundTrip.err.constData();
}

TEST_F(SharesTest, APacketIsSplitAfterItsPasswordAndGroupsArePrintedGroupByGroup) {
    const QString file = packetFile(corePacket(QStringLiteral("main"), legalWinner));
    const CliRun run = runCli({"split", "--group", "2/3", "--group", "3/5", "--group-threshold",
                               "1", "--password-file", passwordFile(), file});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    const QList<QByteArray> shares = lines(run.out);
    // 3 shares of the first group and 5 of the second make 8. Indexes 0 to 2 are the first group
    // and 3 to 7 the second, so the picks below depend on this printing order. With a group
    // threshold of 1, either group is enough by itself.
    ASSERT_EQ(shares.size(), 8);
    // The friends' group alone, three of its five.
    const CliRun friends = runCli({"combine"}, joined({shares[7], shares[3], shares[5]}));
    EXPECT_EQ(friends.exitCode, 0) << friends.err.constData();
    EXPECT_EQ(friends.out, legalWinner.toUtf8() + '\n');
    // Shares read from files, one per line, blank lines passed over.
    const QString family = writeFile(QStringLiteral("family.txt"), "\n" + shares[0] + "\n\n");
    // Each file holds one share of the 2/3 group, so the phrase comes back only if the shares of
    // both files are counted together.
    const QString more = writeFile(QStringLiteral("more.txt"), shares[2] + "\n");
    EXPECT_EQ(runCli({"combine", family, more}).out, legalWinner.toUtf8() + '\n');
}

// --out seals the phrase as encrypt does instead of printing it.
TEST_F(SharesTest, CombineCanSealThePhraseIntoAPacket) {
    const QList<QByteArray> shares = split({"--threshold", "2", "--shares", "3"});
    const QString folder = path(QStringLiteral("store"));
    QDir().mkpath(folder);
    const CliRun run =
        runCli({"combine", "--out", folder, "--label", "heirs", "--password-file", passwordFile()},
               joined({shares[0], shares[1]}));
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_FALSE(run.out.contains(legalWinner.left(20).toUtf8())) << "the phrase is not printed";
    // On success the output is the path of the new packet. Trimming removes the newline so that
    // the path can be passed on to decrypt.
    const QString packet = QString::fromUtf8(run.out.trimmed());
    EXPECT_TRUE(packet.startsWith(folder + QStringLiteral("/.quillmark/")));
    // Opening the packet again with the same password file proves that it holds the recovered
    // phrase and not just that a file was written.
    EXPECT_EQ(runCli({"decrypt", "--password-file", passwordFile(), packet}).out,
              legalWinner.toUtf8() + '\n');
    // The shares are sufficient here, so the missing password alone causes the refusal, and the
    // message has to name the option to add.
    const CliRun noPassword = runCli({"combine", "--out", folder}, joined({shares[0], shares[1]}));
    EXPECT_EQ(noPassword.exitCode, 2);
    EXPECT_TRUE(noPassword.err.contains("--password-file")) << noPassword.err.constData();
}

// A photo of share sheets: each QR code holds a share's words.
TEST_F(SharesTest, SharesAreReadFromTheQrCodesOfAPhoto) {
    const QList<QByteArray> shares = split({"--threshold", "2", "--shares", "3"});
    // One picture carries two codes, so a single file argument has to yield both of the shares
    // needed.
    const CliRun run = runCli({"combine", writeFile(QStringLiteral("sheets.png"),
                                                    photoOfCodes({QString::fromUtf8(shares[1]),
                                                                  QString::fromUtf8(shares[2])}))});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(run.out, legalWinner.toUtf8() + '\n');
    // A picture without codes is unusable input and exits with 2, unlike an empty standard input,
    // which exits with 1 in the table further down.
    const CliRun nothing =
        runCli({"combine", writeFile(QStringLiteral("blank.png"), photoOfCodes({}))});
    EXPECT_EQ(nothing.exitCode, 2);
    EXPECT_TRUE(nothing.err.contains("no QR code found")) << nothing.err.constData();
    // The decoder process's refusal reaches the user with the file's name.
    const QString endless = writeFile(QStringLiteral("scans.jpg"), jpegOfEmptyScans(7000, 20'000));
    const CliRun refused = runCli({"combine", endless});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.err.contains(endless.toUtf8() + ": ")) << refused.err.constData();
    EXPECT_TRUE(refused.err.contains("made of 20000 passes")) << refused.err.constData();
}

// At a console the shares are typed without echo, one a line, and an empty line ends them.
TEST_F(SharesTest, SharesTypedAtATerminalAreNotEchoed) {
    const QList<QByteArray> shares = split({"--threshold", "2", "--shares", "3"});
    TerminalSession session({"combine"});
    // Each prompt is awaited before anything is typed, since text sent while the terminal still
    // echoed would show up on the screen and fail the checks below.
    ASSERT_TRUE(session.waitFor("Share 1 (an empty line ends): "));
    session.type(shares[2] + '\n');
    ASSERT_TRUE(session.waitFor("Share 2 (an empty line ends): "));
    session.type(shares[0] + "\n");
    // Two shares already meet the threshold, yet a third is asked for: the empty line ends the
    // input, not the count.
    ASSERT_TRUE(session.waitFor("Share 3 (an empty line ends): "));
    session.type("\n");
    EXPECT_EQ(session.finish(), 0) << session.screen().constData();
    EXPECT_TRUE(session.screen().contains(legalWinner.toUtf8()));
    EXPECT_FALSE(session.screen().contains(shares[2].left(30)));
    EXPECT_FALSE(session.screen().contains(shares[0].left(30)));
    // Asked after the session has finished, so it covers the state in which the command leaves the
    // terminal: echo must be on again for the user's shell.
    EXPECT_TRUE(session.echoes());
}

TEST_F(SharesTest, SharesThatDoNotGiveThePhraseSayWhatIsWrong) {
    const QList<QByteArray> shares = split({"--threshold", "2", "--shares", "3"});
    // The same phrase and options split a second time give a separate set, whose shares cannot be
    // mixed with those of the first.
    const QList<QByteArray> otherSet = split({"--threshold", "2", "--shares", "3"});
    // Index 4 is word 5 for the user. The replacement is itself a share word, and the condition
    // picks another one if "acid" is already there, so the word lookup passes and the checksum has
    // to catch the change.
    QList<QByteArray> typo = shares[1].split(' ');
    typo[4] = typo[4] == "acid" ? "academic" : "acid";
    // Index 6 is word 7 for the user. This word is not in the share list, so reading stops at the
    // lookup, before any checksum matters.
    QList<QByteArray> unknown = shares[1].split(' ');
    unknown[6] = "zebra";
    // Exit code 1 stands for shares that can be read but do not yield a phrase, or for none at
    // all, and 2 for a share that cannot be read.
    const struct {
        const char* name;
        QByteArray input;
        int exitCode;
        QByteArray message;
    } cases[] = {
        {"one share", joined({shares[0]}), 1, "Not enough shares: 1 of the 2 needed"},
        {"a share twice", joined({shares[0], shares[0]}), 1,
         "Share 2 is the same share of its group as share 1"},
        {"another set", joined({shares[0], otherSet[1]}), 1,
         "Share 2 does not belong to the same set as share 1"},
        {"a typo", joined({shares[0], typo.join(' ')}), 2,
         "Share 2: the checksum does not match; word 5 is probably wrong (share 2: standard "
         "input, line 2)"},
        {"a word outside the list", joined({unknown.join(' '), shares[0]}), 2,
         "Share 1: word 7 is not a share word"},
        {"nothing", "", 1, "No share was given"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = runCli({"combine"}, c.input);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.constData();
        for (const QByteArray& share : shares)
            EXPECT_FALSE(run.err.contains(share.left(30))) << "a share's words in a message";
    }
}

TEST_F(SharesTest, SplitRefusesWhatCannotBeSharedSafely) {
    // The last letter is the two bytes c3 a9 in UTF-8, both above the ASCII range.
    const QString passphrase = writeFile(QStringLiteral("accents.txt"), "caf\xc3\xa9\n");
    const struct {
        const char* name;
        QStringList arguments;
        QString mnemonic;
        QByteArray message;
    } cases[] = {
        {"a threshold of 1",
         {"--threshold", "1", "--shares", "3"},
         legalWinner,
         "a threshold of 1"},
        {"more needed than made",
         {"--threshold", "4", "--shares", "3"},
         legalWinner,
         "The number of shares needed"},
        {"17 shares", {"--threshold", "2", "--shares", "17"}, legalWinner, "1 to 16 shares"},
        {"a wrong checksum",
         {"--threshold", "2", "--shares", "3"},
         QString(legalWinner).replace(QStringLiteral("yellow"), QStringLiteral("zoo")),
         "checksum matches"},
        {"a passphrase beyond ASCII",
         {"--threshold", "2", "--shares", "3", "--passphrase-file", passphrase},
         legalWinner,
         "printable ASCII"},
        {"groups without their threshold",
         {"--group", "2/3", "--group", "2/2"},
         legalWinner,
         "--group-threshold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run =
            runCli(QStringList{QStringLiteral("split")} + c.arguments, c.mnemonic.toUtf8() + '\n');
        EXPECT_EQ(run.exitCode, 2);
        // An exit code is not enough: a script that pipes the output on must not receive a partial
        // set of shares.
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.constData();
    }
}
} // namespace

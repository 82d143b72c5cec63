// verify and decrypt on packets made by the app's core.
#include "cli_fixtures.h"

#include <fcntl.h>
#include <unistd.h>

namespace {
using OpenTest = CliTest;

TEST_F(OpenTest, DecryptPrintsTheMnemonicByteForByte) {
    // The capital, the double space and the accent would each be lost if the tool tidied the words
    // before printing them.
    const QString mnemonic = QStringLiteral("Abandon  ability able about above absent absorb "
                                            "abstract absurd abuse access accidént");
    const QString file = packetFile(corePacket(QStringLiteral("main"), mnemonic));

    // The packet comes from a named file, which leaves standard input free for the password line.
    const CliRun run = runCli({"decrypt", file}, testPassword.toUtf8() + '\n');

    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(run.out, mnemonic.toUtf8() + '\n');
    EXPECT_FALSE(run.err.contains("Deriving")) << "standard error is not a terminal here";
}

TEST_F(OpenTest, PasswordIsTakenExactlyAsGiven) {
    const QString file = packetFile(
        corePacket(QStringLiteral("main"), testMnemonic, QStringLiteral("trailing space ")));
    // One line ending, "\n" or "\r\n", is taken off the line and nothing else. The password ends
    // in a space, so the line without that space fails, as does the one with an extra space in
    // front.
    const struct {
        QByteArray line;
        int exitCode;
    } cases[] = {
        {"trailing space \n", 0}, {"trailing space \r\n", 0}, // a line from a Windows editor
        {"trailing space ", 0},                               // no final line break
        {"trailing space\n", 1},  {" trailing space \n", 1},
    };
    for (const auto& input : cases) {
        const CliRun run = runCli({"decrypt", file}, input.line);
        EXPECT_EQ(run.exitCode, input.exitCode) << input.line.constData();
        // Output appears exactly when the exit code is 0.
        EXPECT_EQ(run.out.isEmpty(), input.exitCode != 0);
    }
}

TEST_F(OpenTest, WrongPasswordOrDamagedPacketGivesExitCodeOneAndNoOutput) {
    const SeedPacket good = corePacket(QStringLiteral("main"));
    SeedPacket alteredCiphertext = good;
    // Puts 'A' in the fourth place, or 'B' if an 'A' was there already, so the text changes
    // whatever it held. Both are base64 letters, so this case is not about undecodable text, as
    // the nonce below is.
    alteredCiphertext.ciphertext[3] = alteredCiphertext.ciphertext[3] == 'A' ? 'B' : 'A';
    SeedPacket badNonce = good;
    badNonce.nonce = QStringLiteral("not base64");
    const struct {
        const char* name;
        SeedPacket packet;
        QString password;
    } cases[] = {
        {"wrong password", good, QStringLiteral("wrong password")},
        {"altered ciphertext", alteredCiphertext, testPassword},
        {"invalid nonce", badNonce, testPassword},
    };
    for (const auto& input : cases) {
        const QString file = packetFile(input.packet);
        const CliRun run = runCli({"decrypt", file}, input.password.toUtf8() + '\n');
        EXPECT_EQ(run.exitCode, 1) << input.name;
        EXPECT_TRUE(run.out.isEmpty()) << input.name;
        // The three causes share one message: the user is not told which of them applies.
        EXPECT_TRUE(run.err.contains("wrong password / damaged")) << run.err.constData();
    }
}

TEST_F(OpenTest, HostileDerivationCostIsRefusedWithoutDeriving) {
    // Zero, a negative number, and two large counts that still fit in an int. As 10'000'001 must
    // be refused, the highest accepted count can be 10'000'000 at most.
    for (const int iterations : {0, -5, 10'000'001, 2'000'000'000}) {
        SeedPacket packet = corePacket(QStringLiteral("hostile"));
        // The count is changed after sealing at the low cost, and the password is right, so the
        // refusal has to come from the count in the file.
        packet.kdfIterations = iterations;
        const QString file = packetFile(packet);
        for (const char* command : {"decrypt", "verify"}) {
            const CliRun run = runCli({command, file}, testPassword.toUtf8() + '\n');
            EXPECT_EQ(run.exitCode, 1) << command << " " << iterations;
            // The two streams are joined because either may carry the refusal, depending on the
            // command.
            EXPECT_TRUE((run.out + run.err).contains("refused: KdfIterations"))
                << run.err.constData();
        }
    }
}

// A file made on a system in Latin-1, or copied from one, keeps its bytes as its name.
TEST_F(OpenTest, FilesWhoseNamesAreNotUtf8AreOpened) {
    const QByteArray folder = QFile::encodeName(root.path());
    // E9 followed by a space is a broken sequence, and FF never occurs in UTF-8, so this name has
    // no exact form as a QString.
    const QByteArray packet = folder + "/caf\xe9 \xff.json";
    // The password file gets such a name as well, so that the value of an option is tested along
    // with the FILE argument.
    const QByteArray password = folder + "/mot de passe \xe9.txt";
    const std::pair<QByteArray, QByteArray> files[] = {
        {packet, packetJsonText(corePacket(QStringLiteral("main"))).toUtf8()},
        {password, testPassword.toUtf8() + '\n'}};
    for (const auto& [name, content] : files) {
        // QFile takes its names as QString and could not create these files. O_EXCL makes the call
        // fail if the name is already there.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, content.constData(), content.size()), content.size());
        ::close(fd);
    }

    const CliRun run = runCliWithByteArguments({"decrypt", packet, "--password-file", password});

    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(run.out, testMnemonic.toUtf8() + '\n');
    // QTemporaryDir removes through Qt's names, which cannot reach these.
    for (const auto& file : files)
        ::unlink(file.first.constData());
}

TEST_F(OpenTest, SeveralPacketsNeedAnIdWhichMayComeBeforeOrAfterTheFile) {
    // The two secrets differ, so the output shows which packet was opened. They are no BIP39
    // phrases, which decrypt does not mind.
    const SeedPacket first = corePacket(QStringLiteral("first"), QStringLiteral("one two"));
    const SeedPacket second = corePacket(QStringLiteral("second"), QStringLiteral("three four"));
    // A backup holds one packet as JSON on each line.
    const QString file =
        writeFile(QStringLiteral("backup.qmv1"), jsonLine(first) + jsonLine(second));
    const QByteArray password = testPassword.toUtf8() + '\n';

    // With several packets and no --id the tool does not pick one. It lists each label with its
    // Id, which is what the user needs for the next try.
    const CliRun unchosen = runCli({"decrypt", file}, password);
    EXPECT_EQ(unchosen.exitCode, 2);
    EXPECT_TRUE(unchosen.err.contains("holds 2 packets; choose one with --id"));
    EXPECT_TRUE(unchosen.err.contains(("first (" + first.id + ")").toUtf8()));
    EXPECT_TRUE(unchosen.err.contains(("second (" + second.id + ")").toUtf8()));

    // Asking for the second packet shows that the Id decides, not the position in the file. The
    // two calls also cover both spellings, "--id X" and "--id=X".
    EXPECT_EQ(runCli({"decrypt", "--id", second.id, file}, password).out, "three four\n");
    EXPECT_EQ(runCli({"decrypt", file, "--id=" + first.id}, password).out, "one two\n");

    // An Id that matches nothing is bad usage, with exit code 2, and does not fall back to another
    // packet.
    const CliRun unknown = runCli({"decrypt", file, "--id", "nope"}, password);
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.contains("no packet in " + file.toUtf8() + " has the Id nope"));
}

TEST_F(OpenTest, PacketFromStandardInputTakesThePasswordFromAFile) {
    const SeedPacket packet = corePacket(QStringLiteral("piped"));
    const QByteArray text = packetJsonText(packet).toUtf8();

    // The packet uses up standard input, so no password line can follow it; the message has to
    // point to the option that helps.
    const CliRun withoutFile = runCli({"decrypt", "-"}, text);
    EXPECT_EQ(withoutFile.exitCode, 2);
    EXPECT_TRUE(withoutFile.err.contains("--password-file"));

    // No FILE is named here: leaving it out reads standard input, just as "-" does.
    const CliRun withFile = runCli({"decrypt", "--password-file", passwordFile()}, text);
    EXPECT_EQ(withFile.exitCode, 0) << withFile.err.constData();
    EXPECT_EQ(withFile.out, testMnemonic.toUtf8() + '\n');

    const CliRun missingFile =
        runCli({"decrypt", "-", "--password-file", path(QStringLiteral("none"))}, text);
    // A password file that cannot be opened counts as bad usage, not as a wrong password, which
    // would give 1.
    EXPECT_EQ(missingFile.exitCode, 2);
    EXPECT_TRUE(missingFile.err.contains("cannot open the password file"));
}

TEST_F(OpenTest, NoPasswordGivenIsBadUsage) {
    const QString file = packetFile(corePacket(QStringLiteral("main")));
    // The empty input closes the pipe at once, so the tool meets the end of input where it expects
    // the password.
    const CliRun run = runCli({"decrypt", file}, QByteArray());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains("no password given"));
}

TEST_F(OpenTest, VerifyReportsEveryPacketAndSucceedsOnlyWhenAllOpen) {
    const SeedPacket mine = corePacket(QStringLiteral("mine"));
    const SeedPacket other =
        corePacket(QStringLiteral("other"), testMnemonic, QStringLiteral("another password"));
    QByteArray damagedLine = jsonLine(corePacket(QStringLiteral("lost")));
    damagedLine.replace("\"Tag\"", "\"Tag");
    const QByteArray password = testPassword.toUtf8() + '\n';

    // Packets are counted as they stand, so the same one twice gives "2 of 2". A damaged line is
    // left out of that total and reported apart, yet it still turns the exit code into 1.
    const struct {
        const char* name;
        QByteArray backup;
        int exitCode;
        QList<QByteArray> lines;
    } cases[] = {
        {"all open", jsonLine(mine) + jsonLine(mine), 0, {": ok\n", "2 of 2 packets opened"}},
        {"one with another password",
         jsonLine(mine) + jsonLine(other),
         1,
         {("mine (" + mine.id + "): ok").toUtf8(),
          ("other (" + other.id + "): wrong password / damaged").toUtf8(),
          "1 of 2 packets opened"}},
        {"one damaged line",
         jsonLine(mine) + damagedLine + jsonLine(mine),
         1,
         {"line 2: damaged", "2 of 2 packets opened, 1 damaged line(s)"}},
    };
    for (const auto& input : cases) {
        const QString file = writeFile(QStringLiteral("backup.qmv1"), input.backup);
        const CliRun run = runCli({"verify", file}, password);
        EXPECT_EQ(run.exitCode, input.exitCode) << input.name;
        // Looks for each text anywhere in the output; the order of the reports is not checked.
        for (const QByteArray& line : input.lines)
            EXPECT_TRUE(run.out.contains(line)) << input.name << "\n" << run.out.constData();
        EXPECT_FALSE((run.out + run.err).contains("abandon")) << "verify never shows a mnemonic";
    }
}
} // namespace

/*
 * Runs the tool's encrypt command as a child process and checks its exit code, its two output
 * streams and what it leaves on disk. The mnemonic goes in on standard input, followed by the
 * password twice where no password file is named. The fixture points a PacketStore of the app at
 * the folder given to --out, so what the tool wrote is read back and decrypted by the app's own
 * code. SetUp() has to fill the preferences before storedPackets() can find anything.
 */
#include "cli_fixtures.h"

#include "settings/store_keys.h"
#include "storage/packet_store.h"
#include "storage/storage_location.h"
#include "tests/fakes/memory_preference_store.h"

#include <QRegularExpression>

namespace {
// Twelve words, so the count is accepted; only the third, "zebrra", is misspelt, which is why the
// warning is expected to say position 3.
const QString mnemonicWithTypo =
    QStringLiteral("abandon ability zebrra about above absent absorb abstract absurd abuse "
                   "access accident");

class EncryptTest : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        // The app's store also scans the documents and downloads folders: keep them here.
        qputenv("HOME", root.path().toLocal8Bit());
        // QProcess hands this process's environment to its child by default, so the tool sees the
        // same HOME and configuration folder as the store here.
        qputenv("XDG_CONFIG_HOME", path(QStringLiteral("config")).toLocal8Bit());
        // The member prefs does not hide the scope of the same name: lookup of a name before ::
        // passes over variables.
        prefs.setStringList(prefs::storageSelectedPaths.name, {location});
        // Only the outer folder is made. The packet folder inside it stays absent, so that a test
        // of refused input can take its absence as proof that nothing was written.
        QDir().mkpath(location);
    }

    // Builds a new store on each call, so the list comes from a load made after the tool has
    // ended.
    QList<SeedPacket> storedPackets() { return PacketStore(prefs).loadAllPackets(); }

    MemoryPreferenceStore prefs;
    // path() needs root, which is ready here because the base class is constructed before the
    // members of this one.
    const QString location = path(QStringLiteral("usb"));
};

// The packet written by the tool is one the app lists from its storage location and opens.
TEST_F(EncryptTest, PacketOpensInTheAppsStore) {
    // Both the label and the mnemonic carry extra spaces around them; the checks below expect the
    // trimmed texts.
    const CliRun run = runCli({"encrypt", "--label", "  Cold wallet ", "--out", location,
                               "--password-file", passwordFile()},
                              "  " + testMnemonic.toUtf8() + " \n");
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();

    const QList<SeedPacket> stored = storedPackets();
    ASSERT_EQ(stored.size(), 1);
    const SeedPacket& packet = stored.first();
    EXPECT_EQ(packet.label, QStringLiteral("Cold wallet"));
    // The full cost, unlike the 1000 iterations corePacket() uses for speed.
    EXPECT_EQ(packet.kdfIterations, 600000);
    EXPECT_EQ(packet.sourcePath, location);
    EXPECT_EQ(decryptPacketNow(packet, testPassword), testMnemonic);

    // The expected path is worked out from the packet as read back. Standard output must be that
    // path and a line break, nothing more, so a script can use it directly.
    const QString file = packetFolderOf(location) + QLatin1Char('/') + packetFileName(packet);
    EXPECT_EQ(run.out, file.toUtf8() + '\n');
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), packetJsonText(packet).toUtf8());
    EXPECT_EQ(QDir(packetFolderOf(location)).entryList(QDir::Files).size(), 1) << "no .tmp left";
}

TEST_F(EncryptTest, PipedPasswordIsConfirmedAndUnknownWordsWarnedByPosition) {
    // Three input lines: the mnemonic, the password and its confirmation.
    const CliRun run = runCli({"encrypt", "--out", location}, mnemonicWithTypo.toUtf8() + "\n" +
                                                                  testPassword.toUtf8() + "\n" +
                                                                  testPassword.toUtf8() + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_TRUE(run.err.contains("word(s) 3 not in the BIP39 english list")) << run.err.constData();
    // The prefix "zebr" catches the typed word and also a suggested correction such as "zebra".
    EXPECT_FALSE(run.err.contains("zebr")) << "the words are part of the secret";

    const QList<SeedPacket> stored = storedPackets();
    ASSERT_EQ(stored.size(), 1);
    // Without --label the tool names the packet itself. Only the form is checked, for example
    // "Seed 3/14", as the numbers may differ from run to run.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Seed \\d{1,2}/\\d{1,2}$"))
                    .match(stored.first().label)
                    .hasMatch())
        << stored.first().label.toStdString();
    EXPECT_EQ(decryptPacketNow(stored.first(), testPassword), mnemonicWithTypo);
}

TEST_F(EncryptTest, AWeakPasswordIsWarnedAboutWithItsTimeAndStillSeals) {
    // The first password has 12 characters, well over the minimum of 8, and is still warned about:
    // length alone does not silence the warning.
    const struct {
        QString password;
        bool warned;
    } cases[] = {{QStringLiteral("Summer2026!!"), true},
                 {QStringLiteral("tQ7#vLm2!xRp9@Wz"), false}};
    for (const auto& c : cases) {
        const CliRun run =
            runCli({"encrypt", "--out", location, "--password-file", passwordFile(c.password)},
                   testMnemonic.toUtf8() + "\n");
        ASSERT_EQ(run.exitCode, 0) << run.err.constData();
        // The text stops just before the estimated time, so a change in the estimate does not
        // break the test.
        EXPECT_EQ(run.err.contains("warning: the password is very weak: a thief with the sheet and "
                                   "one graphics card would find it in "),
                  c.warned)
            << run.err.constData();
    }
    // Both runs used the same folder and mnemonic; the second must add a packet, not replace the
    // first.
    EXPECT_EQ(storedPackets().size(), 2);
}

TEST_F(EncryptTest, RefusedInputWritesNothing) {
    const QByteArray password = testPassword.toUtf8() + '\n';
    // "zoo" is a BIP39 word, so the count of eleven is the only thing wrong.
    const QByteArray words11 = "zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo\n";
    const struct {
        const char* name;
        QByteArray input;
        // Each input is wrong in one respect. "abcdefg" is confirmed correctly, for instance, so
        // only its length of 7 can be the reason, and a confirmation that never arrives counts as
        // no password, not as a mismatch.
        const char* message;
    } cases[] = {
        {"eleven words", words11 + password + password,
         "Must contain 12, 18 or 24 words (11 currently)"},
        {"blank mnemonic", " \n" + password + password, "Required field"},
        {"no mnemonic", "", "no mnemonic given"},
        {"no confirmation", testMnemonic.toUtf8() + "\n" + password, "no password given"},
        {"different confirmation", testMnemonic.toUtf8() + "\n" + password + "correct horse 8\n",
         "the two passwords do not match"},
        {"seven characters", testMnemonic.toUtf8() + "\nabcdefg\nabcdefg\n",
         "the password needs at least 8 characters"},
    };
    for (const auto& input : cases) {
        const CliRun run = runCli({"encrypt", "--out", location}, input.input);
        EXPECT_EQ(run.exitCode, 2) << input.name;
        EXPECT_TRUE(run.err.contains(input.message)) << input.name << ": " << run.err.constData();
        EXPECT_FALSE(run.err.contains("zoo") || run.err.contains("abandon")) << input.name;
        // The cases share one location, so a folder created by one would make the later ones fail
        // too.
        EXPECT_FALSE(QDir(packetFolderOf(location)).exists()) << input.name;
    }
}

// "café" typed in a Latin-1 terminal: refused before any secret is asked for, rather than saved
// with another character in its place.
TEST_F(EncryptTest, ALabelThatIsNotUtf8IsRefused) {
    // The byte E9 opens a three-byte sequence in UTF-8 and nothing follows it. The mnemonic and
    // passwords are in order, which leaves the label as the only cause.
    const CliRun run = runCliWithByteArguments(
        {"encrypt", "--label", "caf\xe9", "--out", QFile::encodeName(location)},
        testMnemonic.toUtf8() + '\n' + testPassword.toUtf8() + '\n' + testPassword.toUtf8() + '\n');
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains("the label is not valid UTF-8")) << run.err.constData();
    EXPECT_FALSE(QDir(packetFolderOf(location)).exists());
}

TEST_F(EncryptTest, UnwritableFolderFailsWithExitCodeOne) {
    // No folder can be created below a regular file, whatever rights the user running the test
    // has.
    const QString notAFolder = writeFile(QStringLiteral("plain-file"), "x");
    const CliRun run = runCli({"encrypt", "--out", notAFolder, "--password-file", passwordFile()},
                              testMnemonic.toUtf8() + '\n');
    // Exit code 1 stands for work that failed, against 2 for the refused input above.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("Failed to save seed to any storage location."))
        << run.err.constData();
    EXPECT_TRUE(run.out.isEmpty());
}
} // namespace

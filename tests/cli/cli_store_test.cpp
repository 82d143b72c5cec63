/*
 * Checks the commands that work on storage folders: import, backup, list and check, the last with
 * --repair and --keep. The fixtures build on one another: the first redirects the home and
 * configuration folders, the next fills three folders with the same packets, and the last puts
 * another seed under an existing Id. Each SetUp therefore calls its parent's before adding its own
 * step. Tests then change files directly, run a command, and compare its lines with those built by
 * expectedListing or read the folders again. The order in which folders are passed matters
 * throughout, because it is the order of the states in a listing.
 */
#include "cli_fixtures.h"

#include "storage/packet_store.h"
#include "storage/storage_location.h"
#include "tests/fakes/memory_preference_store.h"

#include <QFileInfo>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Storage folders under a HOME of the test's own, so that the app's preference file and
// documents folder are temporary too.
class CliStoreTest : public CliTest {
protected:
    // The old values are already saved at this point, because the members that hold them are
    // initialised when the fixture is constructed.
    void SetUp() override {
        CliTest::SetUp();
        qputenv("HOME", root.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", path(QStringLiteral("config")).toLocal8Bit());
    }
    // The environment belongs to the whole test process, so later tests would otherwise look for
    // preferences and documents in this test's temporary folder.
    void TearDown() override {
        qputenv("HOME", savedHome);
        qputenv("XDG_CONFIG_HOME", savedConfigHome);
    }

    // Writes the packets into the folder's .quillmark folder as the app saves them.
    QString storeFolder(const QString& name, const QList<SeedPacket>& packets) {
        // A throwaway store is enough, because the target folder is passed to saveToLocations
        // explicitly and nothing has to be remembered after the call.
        MemoryPreferenceStore prefs;
        const QString folder = path(name);
        QDir().mkpath(folder);
        for (const SeedPacket& packet : packets)
            PacketStore(prefs).saveToLocations(packet, {folder});
        return folder;
    }

    // A storage folder without packets yet: no write creates one.
    QString emptyFolder(const QString& name) const {
        QDir().mkpath(path(name));
        return path(name);
    }

    // The path follows from XDG_CONFIG_HOME, which SetUp points at "config". The text is written
    // as given, so a test can also supply broken JSON.
    void writeAppPreferences(const QByteArray& json) {
        QDir().mkpath(path(QStringLiteral("config/quillmark")));
        writeFile(QStringLiteral("config/quillmark/preferences.json"), json);
    }

    // These initialisers read the environment before SetUp changes it. Moving the reads into SetUp
    // after its qputenv calls would save the temporary paths instead.
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedConfigHome = qgetenv("XDG_CONFIG_HOME");
    // The third label contains an escape sequence that would colour a terminal, so each listing of
    // these packets also checks that control characters are made visible.
    QList<SeedPacket> packets = {corePacket(QStringLiteral("Ledger")),
                                 corePacket(QStringLiteral("Trezor")),
                                 corePacket(QStringLiteral("Paper \x1b[31mred"))};
};

// A file that cannot be opened gives the same empty result as an empty one. Comparisons with
// non-empty content still fail in that case.
QByteArray readFileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Empty parts are skipped, so the newline at the end of the output adds no entry and the size is
// the number of lines printed.
QStringList lines(const QByteArray& out) {
    return QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// "created<TAB>label<TAB>id<TAB>found/given<TAB>states" for each packet, newest first.
QStringList expectedListing(QList<SeedPacket> packets, const QString& found,
                            const QString& states) {
    // The list was passed by value, so sorting it leaves the fixture's packets alone. The sort is
    // stable: packets with an equal creation time, likely when they are made in quick succession,
    // stay in the order given.
    std::stable_sort(packets.begin(), packets.end(), [](const SeedPacket& a, const SeedPacket& b) {
        return a.createdUtc > b.createdUtc;
    });
    QStringList listing;
    for (const SeedPacket& packet : packets) {
        QString label = packet.label;
        label.replace(QLatin1Char('\x1b'), QStringLiteral("\\u{001b}"));
        // The same count and states are used for each packet passed in, so several packets fit in
        // one call only when the folders hold them alike. Tests with mixed states call this with
        // one packet and take the first line.
        listing.append(QStringList{packet.createdUtc, label, packet.id, found, states}.join(u'\t'));
    }
    return listing;
}

TEST_F(CliStoreTest, BackupImportedIntoAnEmptyFolderListsTheSamePackets) {
    const QString source = storeFolder(QStringLiteral("source"), packets);
    for (const char* format : {"json", "qmv1"}) {
        SCOPED_TRACE(format);
        const QString target = emptyFolder(QStringLiteral("restored-") + QLatin1String(format));
        const QString backups = emptyFolder(QStringLiteral("backups-") + QLatin1String(format));

        // The packets come from the source folder and the file goes to another, so the import
        // below can draw on nothing but the backup.
        const CliRun backup = runCli({"backup", "--format", format, "--to", backups, source});
        ASSERT_EQ(backup.exitCode, 0) << backup.err.constData();
        const QString backupFile = QString::fromUtf8(backup.out).trimmed();
        // The backup lands in the packet folder inside the given one, not directly in the folder
        // itself.
        EXPECT_EQ(QFileInfo(backupFile).path(), packetFolderOf(backups));
        EXPECT_TRUE(backupFile.endsWith(QLatin1Char('.') + QLatin1String(format)));

        const CliRun import = runCli({"import", backupFile, "--to", target});
        ASSERT_EQ(import.exitCode, 0) << import.err.constData();
        EXPECT_EQ(import.out, "3 seed(s) imported successfully\n");

        // Listing the source and the restored folder side by side compares the copies: 2/2 with
        // both states identical means that the import reproduced the originals.
        const CliRun list = runCli({"list", source, target});
        EXPECT_EQ(list.exitCode, 0) << list.err.constData();
        EXPECT_EQ(lines(list.out), expectedListing(packets, QStringLiteral("2/2"),
                                                   QStringLiteral("identical,identical")));
    }
}

// The cases run in order and build on each other. The first import adds the packet that is new and
// skips the stored one, so the second run of the same command finds both present and adds nothing.
// Reordering the table would change the expected counts.
TEST_F(CliStoreTest, ImportSkipsStoredPacketsIntoEveryFolderAndReportsFailures) {
    const QString backup =
        writeFile(QStringLiteral("backup.qmv1"), jsonLine(packets[0]) + jsonLine(packets[1]));
    const QString first = storeFolder(QStringLiteral("first"), {packets[0]});
    const QString second = emptyFolder(QStringLiteral("second"));
    // A regular file in the place of a parent folder: no folder can be created below it, which
    // makes "plain-file/x" an unwritable target whatever the user's rights.
    writeFile(QStringLiteral("plain-file"), "x");
    // This path is not created here, as its absence is what stands for the drive that was taken
    // away.
    const QString removed = path(QStringLiteral("removed/stick"));
    // The emptyFolder calls in the table run while it is being built, so these folders exist
    // before the first command starts.
    const struct {
        const char* name;
        QStringList arguments;
        int exitCode;
        QByteArray shown; // standard output on success, else standard error
    } cases[] = {
        {"one new, one stored",
         {"import", backup, "--to", first, "--to", second},
         0,
         "1 seed(s) imported successfully\n1 seed(s) already present, skipped\n"},
        {"again",
         {"import", backup, "--to", first, "--to", second},
         0,
         "0 seed(s) imported successfully\n2 seed(s) already present, skipped\n"},
        {"from standard input",
         {"import", "-", "--to", emptyFolder(QStringLiteral("third"))},
         0,
         "2 seed(s) imported successfully\n"},
        {"nowhere to write",
         {"import", backup, "--to", path(QStringLiteral("plain-file/x"))},
         1,
         "Import error: Failed to save seed to any storage location."},
        // A cron job must see that a folder lacks its copies.
        {"one folder of two unwritable",
         {"import", backup, "--to", emptyFolder(QStringLiteral("fourth")), "--to",
          path(QStringLiteral("plain-file/x"))},
         1,
         "2 seed(s) imported successfully\nNot saved to: x."},
        // An unplugged drive's folder is never made again on the internal disk.
        {"one folder of two removed",
         {"import", backup, "--to", emptyFolder(QStringLiteral("sixth")), "--to", removed},
         1,
         "not saved into " + removed.toUtf8()},
        {"the same folder twice",
         {"import", backup, "--to", emptyFolder(QStringLiteral("fifth")), "--to",
          path(QStringLiteral("fifth"))},
         0,
         "2 seed(s) imported successfully\n"},
        {"no packet", {"import", passwordFile(), "--to", second}, 2, "no packet found"},
    };
    for (const auto& c : cases) {
        // The backup is on standard input in each run, but only the case with "-" names it as the
        // source.
        const CliRun run = runCli(c.arguments, readFileBytes(backup));
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << run.err.constData();
        if (c.exitCode == 0)
            EXPECT_EQ(run.out, c.shown) << c.name;
        else
            EXPECT_TRUE(run.err.contains(c.shown)) << c.name << ": " << run.err.constData();
    }
    // Checks the parent as well as the target: creating the missing path would have made "removed"
    // first.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("removed"))));
    // The packet that was already stored is not copied into the other folder.
    const QStringList listed = lines(runCli({"list", first, second}).out);
    // Counted over two folders, the packet that was skipped is in the first only, while the new
    // one went into both.
    EXPECT_TRUE(listed.contains(
        expectedListing({packets[0]}, QStringLiteral("1/2"), QStringLiteral("identical,missing"))
            .first()));
    EXPECT_TRUE(listed.contains(
        expectedListing({packets[1]}, QStringLiteral("2/2"), QStringLiteral("identical,identical"))
            .first()));
    // Exactly two lines: the refused and failed cases in between left no further packet in either
    // folder.
    EXPECT_EQ(listed.size(), 2);
}

// A FIFO nobody writes into would block the import for good, as a device would never end.
TEST_F(CliStoreTest, ImportRefusesAFifoInsteadOfWaitingForAWriter) {
    const QString fifo = path(QStringLiteral("backup.fifo"));
    // Opening a FIFO for reading normally waits for a writer, so the command has to look at the
    // kind of file before it opens it. A regression would show as a test that hangs.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    const CliRun run = runCli({"import", fifo, "--to", path(QStringLiteral("target"))});

    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains("not a regular file")) << run.err.constData();
    // The refusal comes before any work on the target, so the folder named by --to is not created.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("target"))));
}

TEST_F(CliStoreTest, ListAndBackupDefaultToTheAppsSelectedLocations) {
    const QString selected = storeFolder(QStringLiteral("stick"), {packets[0]});
    // A second packet in the documents folder acts as a decoy. It must stay out of the listing
    // once the preferences select another location.
    storeFolder(QStringLiteral("Documents"), {packets[1]});
    // The folder's path is placed into the JSON text without escaping, so it must hold no quote or
    // backslash.
    writeAppPreferences(R"({"storage_selected_paths":{"t":"string_list","v":[")" +
                        selected.toUtf8() + R"("]}})");

    const CliRun list = runCli({"list"});
    // One location is selected, hence 1/1 and a single state.
    EXPECT_EQ(lines(list.out),
              expectedListing({packets[0]}, QStringLiteral("1/1"), QStringLiteral("identical")));

    // No source folder is named, so the packets to back up have to come from the selected
    // location, just as for list.
    const CliRun backup =
        runCli({"backup", "--format=json", "--to", emptyFolder(QStringLiteral("out"))});
    EXPECT_EQ(backup.exitCode, 0) << backup.err.constData();
    EXPECT_TRUE(
        readFileBytes(QString::fromUtf8(backup.out).trimmed()).contains(packets[0].id.toUtf8()));
}

// The app must still find its damaged file at its next start and say so there.
TEST_F(CliStoreTest, ADamagedPreferenceFileIsReportedAndLeftInPlace) {
    storeFolder(QStringLiteral("Documents"), {packets[1]});
    // The text stops in the middle of a value and cannot be parsed, unlike a file that is merely
    // absent.
    writeAppPreferences(R"({"storage_selected_paths":{"t":"stri)");

    const CliRun list = runCli({"list"});

    // The damage is reported but is not fatal: the command falls back to the documents folder and
    // lists the packet stored there.
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_TRUE(list.err.contains("preference file")) << list.err.constData();
    EXPECT_TRUE(list.err.contains("damaged")) << list.err.constData();
    EXPECT_EQ(lines(list.out),
              expectedListing({packets[1]}, QStringLiteral("1/1"), QStringLiteral("identical")));
    // Compared byte for byte, since a command that rewrote the file with defaults would destroy
    // what the app needs to see.
    EXPECT_EQ(readFileBytes(path(QStringLiteral("config/quillmark/preferences.json"))),
              R"({"storage_selected_paths":{"t":"stri)");
}

// Listing nothing is the "no packet in the input" of the exit status, as for check.
TEST_F(CliStoreTest, ListingNoPacketIsBadUsageAndBackingUpNoneFails) {
    const QString empty = path(QStringLiteral("empty"));
    QDir().mkpath(empty);

    // The two commands differ in the same situation: list exits with 2 because its input holds no
    // packet, while backup exits with 1 because the export itself failed.
    const CliRun list = runCli({"list", empty});
    EXPECT_EQ(list.exitCode, 2);
    EXPECT_TRUE(list.out.isEmpty());
    EXPECT_TRUE(list.err.contains("holds no .quillmark folder")) << list.err.constData();
    EXPECT_TRUE(list.err.contains("quillmark-cli: no packet found")) << list.err.constData();

    const CliRun backup = runCli({"backup", "--format", "qmv1", "--to", empty, empty});
    EXPECT_EQ(backup.exitCode, 1);
    EXPECT_TRUE(backup.err.contains("No seeds to export")) << backup.err.constData();
    // The empty folder is also the backup's target, and a backup without packets must not leave a
    // packet folder in it.
    EXPECT_FALSE(QFileInfo::exists(packetFolderOf(empty)));
}

// Three drives holding the same packets; the tests then damage one of them by hand.
class CliCopyHealthTest : public CliStoreTest {
protected:
    // The parent's part comes first so that the environment is already redirected when the folders
    // are filled.
    void SetUp() override {
        CliStoreTest::SetUp();
        for (const char* name : {"docs", "usb1", "usb2"})
            folders.append(storeFolder(QString::fromLatin1(name), packets));
    }
    // The plain name under which a packet is saved. When another file occupies it, the repair uses
    // a numbered name instead, given by copyFileOf in the conflict tests.
    QString fileOf(const SeedPacket& packet, const QString& folder) const {
        return packetFolderOf(folder) + QLatin1Char('/') + packetFileName(packet);
    }
    QStringList checkArguments() const { return QStringList{QStringLiteral("check")} + folders; }

    // The order docs, usb1, usb2 is the order of the states in each listing line: index 1 is the
    // middle state.
    QStringList folders;
};

TEST_F(CliCopyHealthTest, ListTellsWhatEachFolderHolds) {
    ASSERT_TRUE(QFile::remove(fileOf(packets[0], folders[1])));
    // Only the label changes; the Id and the sealed content stay. The copy therefore still counts
    // as found, and is marked as different.
    SeedPacket altered = packets[1];
    altered.label = QStringLiteral("edited");
    // The file keeps the name made for the original label, so the new content replaces the copy on
    // this drive instead of adding a second file.
    QFile file(fileOf(packets[1], folders[2]));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(packetJsonText(altered).toUtf8());
    // Closing writes out what QFile still holds in its buffer. The command reads the file next and
    // could otherwise see an empty or partial one.
    file.close();

    const QStringList listed = lines(runCli(QStringList{QStringLiteral("list")} + folders).out);

    ASSERT_EQ(listed.size(), 3);
    // The first packet is found in 2 of 3 folders with the gap in the middle. The edited one is
    // found in all 3, with the last state telling it apart.
    EXPECT_TRUE(listed.contains(expectedListing({packets[0]}, QStringLiteral("2/3"),
                                                QStringLiteral("identical,missing,identical"))
                                    .first()));
    EXPECT_TRUE(listed.contains(expectedListing({packets[1]}, QStringLiteral("3/3"),
                                                QStringLiteral("identical,identical,different"))
                                    .first()));
}

TEST_F(CliCopyHealthTest, CheckExitsOneWhenACopyIsMissingOrDifferent) {
    const CliRun healthy = runCli(checkArguments());
    EXPECT_EQ(healthy.exitCode, 0) << healthy.err.constData();
    EXPECT_TRUE(healthy.out.isEmpty()) << "silent when all is well, for cron";

    ASSERT_TRUE(QFile::remove(fileOf(packets[0], folders[1])));
    const CliRun missing = runCli(checkArguments());
    EXPECT_EQ(missing.exitCode, 1);
    // One line means that the two packets with intact copies are not mentioned.
    ASSERT_EQ(lines(missing.out).size(), 1);
    EXPECT_TRUE(
        lines(missing.out)[0].startsWith(expectedListing({packets[0]}, QStringLiteral("2/3"),
                                                         QStringLiteral("missing:") + folders[1])
                                             .first()));
    EXPECT_TRUE(missing.err.contains("1 of 3 packets")) << missing.err.constData();

    // One added space leaves the packet's fields as they were but changes the bytes, and that is
    // enough for check to call the copy different. The altered file is in the first folder, so
    // that folder is not simply taken as the reference.
    QFile file(fileOf(packets[2], folders[0]));
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(" ");
    file.close();
    // The copy removed earlier is still gone, so this run has two damaged packets to report.
    const CliRun both = runCli(checkArguments());
    EXPECT_EQ(both.exitCode, 1);
    EXPECT_TRUE(both.out.contains("\tdifferent:" + folders[0].toUtf8() + "\n"))
        << both.out.constData();
}

// Another seed written by hand over a packet's file on one drive: same Id, other sealed content.
class CliConflictTest : public CliCopyHealthTest {
protected:
    void SetUp() override {
        CliCopyHealthTest::SetUp();
        // Another password gives other sealed content, while the label, Id and creation time are
        // taken from the fixture's packet. The two seeds can then be told apart by their content
        // alone.
        other = corePacket(packets[2].label, testMnemonic, QStringLiteral("another password"));
        other.id = packets[2].id;
        other.createdUtc = packets[2].createdUtc;
        // The file object is local, so its content is written out and closed when SetUp ends,
        // before a test runs a command.
        QFile file(fileOf(packets[2], folders[2]));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(packetJsonText(other).toUtf8());
    }
    // The listing lines of both seeds under the shared Id.
    QStringList sharedIdLines(const QByteArray& out) const {
        QStringList found;
        for (const QString& line : lines(out))
            if (line.contains(packets[2].id))
                found.append(line);
        return found;
    }
    // The 2 selects the second name for a packet, which the repair uses when the plain name is
    // occupied by content it must not replace.
    QString copyFileOf(const SeedPacket& packet, const QString& folder) const {
        return packetFolderOf(folder) + QLatin1Char('/') + packetFileName(packet, 2);
    }

    SeedPacket other;
};

TEST_F(CliConflictTest, ListShowsBothSeedsOfOneIdEachWithAConflictMark) {
    const CliRun list = runCli(QStringList{QStringLiteral("list")} + folders);

    EXPECT_EQ(list.exitCode, 0) << list.err.constData();
    const QStringList shared = sharedIdLines(list.out);
    ASSERT_EQ(shared.size(), 2) << list.out.constData();
    // Each seed counts only its own copies. Of three folders the original is in the first two,
    // giving 2/3, and the other seed in the last, giving 1/3, so what is identical for one is
    // missing for the other.
    EXPECT_TRUE(shared.contains(expectedListing({packets[2]}, QStringLiteral("2/3"),
                                                QStringLiteral("identical,identical,missing"))
                                    .first() +
                                QStringLiteral("\tconflict")))
        << list.out.constData();
    EXPECT_TRUE(shared.contains(
        expectedListing({other}, QStringLiteral("1/3"), QStringLiteral("missing,missing,identical"))
            .first() +
        QStringLiteral("\tconflict")))
        << list.out.constData();
    // Two packets without a conflict plus two lines for the shared Id make 4.
    EXPECT_EQ(lines(list.out).size(), 4);
}

TEST_F(CliConflictTest, CheckRepairWritesWhatIsMissingAndNeverOverAnotherSeed) {
    // Four situations are prepared for one repair: a missing file, a copy with the same fields in
    // another layout, a file that is no packet, and the seed from SetUp under a foreign Id.
    ASSERT_TRUE(QFile::remove(fileOf(packets[0], folders[1])));
    QFile reformatted(fileOf(packets[1], folders[1])); // the same eleven fields, indented
    ASSERT_TRUE(reformatted.open(QIODevice::WriteOnly | QIODevice::Truncate));
    reformatted.write(packetJsonPretty(packets[1]).toUtf8());
    reformatted.close();
    writeFile(QStringLiteral("notes"), "not a packet");
    // QFile::copy does not replace an existing file, so the packet has to be removed before the
    // note can take its name.
    ASSERT_TRUE(QFile::remove(fileOf(packets[0], folders[2])));
    ASSERT_TRUE(QFile::copy(path(QStringLiteral("notes")), fileOf(packets[0], folders[2])));

    const CliRun repair = runCli(checkArguments() + QStringList{QStringLiteral("--repair")});

    // A free name is simply written, and a copy of the same packet in another layout is written
    // over. Where the name holds something else, the file is refused and the packet goes beside it
    // under the second name, hence the pairs of refused and wrote. The other seed is treated the
    // same way and is carried to the two folders that lack it.
    const QStringList expectedActions = {
        QStringLiteral("wrote\t") + fileOf(packets[0], folders[1]),
        QStringLiteral("refused\t") + fileOf(packets[0], folders[2]),
        QStringLiteral("wrote\t") + copyFileOf(packets[0], folders[2]),
        QStringLiteral("wrote\t") + fileOf(packets[1], folders[1]),
        QStringLiteral("refused\t") + fileOf(packets[2], folders[2]),
        QStringLiteral("wrote\t") + copyFileOf(packets[2], folders[2]),
        QStringLiteral("refused\t") + fileOf(other, folders[0]),
        QStringLiteral("wrote\t") + copyFileOf(other, folders[0]),
        QStringLiteral("refused\t") + fileOf(other, folders[1]),
        QStringLiteral("wrote\t") + copyFileOf(other, folders[1]),
    };
    // The order of the actions is left open; each one only has to appear as a complete line.
    for (const QString& action : expectedActions)
        EXPECT_TRUE(lines(repair.out).contains(action)) << action.toStdString() << "\n"
                                                        << repair.out.constData();
    // 10 actions and 2 conflict lines make 12. The count rules out any further write that the loop
    // above would not notice.
    EXPECT_EQ(lines(repair.out).size(), expectedActions.size() + 2)
        << "the actions, then the two sides of the conflict";
    EXPECT_EQ(repair.exitCode, 1) << "the conflict stays";
    const QStringList shared = sharedIdLines(repair.out);
    ASSERT_EQ(shared.size(), 2) << repair.out.constData();
    // Both seeds now have a copy in each of the three folders, one under the plain name and one
    // under the second, so both show 3/3 and only the conflict remains.
    for (const QString& line : shared)
        EXPECT_TRUE(line.endsWith(QStringLiteral("\t3/3\tconflict"))) << line.toStdString();
    // The 4 are the three packets of the fixture and the other seed; the 2 are the sides of the
    // shared Id.
    EXPECT_TRUE(repair.err.contains("2 of 4 packets share their Id with another seed"))
        << repair.err.constData();
    EXPECT_FALSE(repair.err.contains("lack an identical copy")) << repair.err.constData();

    // The two refused files on the last drive are read back, since the reported action alone would
    // not prove that their bytes were kept.
    EXPECT_EQ(readFileBytes(fileOf(packets[2], folders[2])), packetJsonText(other).toUtf8());
    EXPECT_EQ(readFileBytes(fileOf(packets[0], folders[2])), QByteArray("not a packet"));

    // Once the wrong seed is deleted, nothing is left to repair.
    ASSERT_TRUE(QFile::remove(copyFileOf(other, folders[0])));
    ASSERT_TRUE(QFile::remove(copyFileOf(other, folders[1])));
    // On this drive the other seed has the plain name, as SetUp put it there, while on the first
    // two the repair wrote it under the second name. That is why the three removals use different
    // paths.
    ASSERT_TRUE(QFile::remove(fileOf(other, folders[2])));
    // The original stays under its second name on the last drive, and the file that is no packet
    // still occupies a plain name. Neither counts as a problem: a copy is recognised by its
    // content, wherever it lies in the folder.
    const CliRun again = runCli(checkArguments() + QStringList{QStringLiteral("--repair")});
    EXPECT_EQ(again.exitCode, 0) << again.out.constData() << again.err.constData();
    EXPECT_TRUE(again.out.isEmpty()) << again.out.constData();
}

// A copy on the first folder listed whose KdfIterations were changed (a flipped bit, a hand
// edit) is another seed: the repair never writes it over the copy that opens.
TEST_F(CliCopyHealthTest, CheckRepairNeverWritesACopyWithOtherIterationsOverTheGoodOne) {
    const QString stick = folders[1];
    SeedPacket broken = packets[0];
    // The iteration count enters the derivation of the key from the password, so another count
    // gives another key and the sealed content no longer opens. Nothing else in the packet is
    // changed.
    broken.kdfIterations = 600001;
    QFile file(fileOf(packets[0], stick));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(packetJsonText(broken).toUtf8());
    file.close();

    // The altered copy is in the folder listed first, so a repair that copied from the first
    // folder to the others would overwrite the good file here.
    const CliRun repair =
        runCli({QStringLiteral("check"), stick, folders[0], QStringLiteral("--repair")});

    // The good copy must still hold its original bytes, whatever the repair wrote beside it.
    EXPECT_EQ(readFileBytes(fileOf(packets[0], folders[0])), packetJsonText(packets[0]).toUtf8());
    EXPECT_EQ(repair.exitCode, 1) << "the two seeds under one Id are in conflict";
    EXPECT_TRUE(repair.err.contains("share their Id with another seed")) << repair.err.constData();
}

// Copies of one seed under other labels: the repair writes none of them anywhere until --keep
// names the one to keep, whichever folder is listed first.
TEST_F(CliCopyHealthTest, CheckRepairLeavesDifferentVersionsUntilKeepNamesOne) {
    SeedPacket relabelled = packets[1];
    relabelled.label = QStringLiteral("edited");
    const QString edited = fileOf(packets[1], folders[2]);
    QFile file(edited);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(packetJsonText(relabelled).toUtf8());
    file.close();
    // The gap in the middle folder gives the repair something to write. It must stay open, because
    // filling it would mean choosing between the two labels.
    ASSERT_TRUE(QFile::remove(fileOf(packets[1], folders[1])));
    const QStringList reversed = {folders[2], folders[1], folders[0]};

    // The second round finds the folders as the first did, since nothing may be written. With the
    // order reversed, the edited copy comes first and must not win for that reason.
    for (const QStringList& order : {folders, reversed}) {
        const CliRun repair =
            runCli(QStringList{QStringLiteral("check")} + order + QStringList{"--repair"});
        EXPECT_EQ(repair.exitCode, 1);
        EXPECT_FALSE(repair.out.contains("wrote")) << repair.out.constData();
        EXPECT_TRUE(repair.out.contains("\tversions:2")) << repair.out.constData();
        // The error stream lists a version by the path of a file that holds it, which is the form
        // that --keep takes below.
        EXPECT_TRUE(repair.err.contains("version\t" + edited.toUtf8() + "\t"))
            << repair.err.constData();
        EXPECT_TRUE(repair.err.contains("--keep")) << repair.err.constData();
        EXPECT_FALSE(QFile::exists(fileOf(packets[1], folders[1])));
    }

    // The path given to --keep names the edited copy, so this version replaces the original in the
    // first folder and fills the gap in the second.
    const CliRun keep = runCli(checkArguments() + QStringList{"--repair", "--keep", edited});

    EXPECT_EQ(keep.exitCode, 0) << keep.out.constData() << keep.err.constData();
    MemoryPreferenceStore prefs;
    for (const QString& folder : folders) {
        // Each folder is loaded by itself, so a correct copy elsewhere cannot hide a folder that
        // was left out. The packet is looked up by Id because its file name may follow either
        // label.
        const QList<SeedPacket> found = PacketStore(prefs).loadPacketsFrom({folder});
        const auto copy = std::find_if(found.begin(), found.end(),
                                       [&](const SeedPacket& p) { return p.id == packets[1].id; });
        ASSERT_NE(copy, found.end()) << folder.toStdString();
        EXPECT_EQ(copy->label, QStringLiteral("edited")) << folder.toStdString();
    }
    // Used without --repair, the option has nothing to act on and is refused as bad usage instead
    // of being ignored.
    EXPECT_EQ(runCli({"check", folders[0], "--keep", edited}).exitCode, 2)
        << "--keep needs --repair";
}

// A stick whose .quillmark links to the internal disk holds no copy of its own: check names it,
// and repair never writes through the link.
TEST_F(CliCopyHealthTest, ALinkedPacketFolderIsReportedAndNeverWrittenThrough) {
    const QString linked = packetFolderOf(folders[2]);
    // The folder has to go, packets included, before a link can take its name.
    ASSERT_TRUE(QDir(linked).removeRecursively());
    // The link leads to an empty folder that is itself called .quillmark, so any file written
    // through the link would be found there.
    const QString target = emptyFolder(QStringLiteral("internal/.quillmark"));
    ASSERT_EQ(
        ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(linked).constData()), 0);

    // Both forms of the command must give the same result: the repair has no permitted way to fill
    // this gap, so it also ends with 1 and still reports the copies as missing.
    for (const QStringList& arguments :
         {checkArguments(), checkArguments() + QStringList{QStringLiteral("--repair")}}) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const CliRun run = runCli(arguments);

        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains("error: " + folders[2].toUtf8() +
                                     ": its .quillmark is a link or not a folder"))
            << run.err.constData();
        EXPECT_TRUE(run.out.contains("missing:" + folders[2].toUtf8())) << run.out.constData();
        EXPECT_TRUE(QDir(target).isEmpty());
    }
}

// Two messages are expected: one explains why this folder gave nothing, the other sums up that no
// packet was found at all. A check over nothing must not pass silently as healthy.
TEST_F(CliCopyHealthTest, CheckWithoutPacketsIsBadUsage) {
    QDir().mkpath(path(QStringLiteral("empty")));
    const CliRun empty = runCli({"check", path(QStringLiteral("empty"))});
    EXPECT_EQ(empty.exitCode, 2);
    EXPECT_TRUE(empty.err.contains("no packet found")) << empty.err.constData();
    EXPECT_TRUE(empty.err.contains("holds no .quillmark folder")) << empty.err.constData();
}

} // namespace

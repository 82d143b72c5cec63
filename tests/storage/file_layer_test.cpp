#include "storage_test_support.h"

#include "storage/backup_export.h"
#include "storage/file_name_bytes.h"
#include "storage/packet_import.h"
#include "storage/packet_store.h"
#include "storage/temporary_files.h"

#include <QTimeZone>

#include <gmock/gmock.h>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The id and creation time are fixed, so packetFileName(packet) yields the same name when a test
// plants a link beside the file and when the store writes it.
const SeedPacket packet =
    testPacket(QStringLiteral("3f2a9c1e-0000-4000-8000-000000000000"),
               QStringLiteral("2025-03-14T09:26:53.589793Z"), QStringLiteral("ledger"));

// Follows links, since it uses stat and not lstat. A failed stat is recorded but does not stop the
// test; the zeroed struct then makes the result 0.
mode_t modeOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    // st_mode also holds the file type: a regular file reads 0100600, and the mask leaves 0600 to
    // compare.
    return info.st_mode & 07777;
}

// The pid of a process that has ended: a writer killed mid-write.
qint64 goneWriterPid() {
    // A real child is started and ended so that the pid did belong to a process and is now free,
    // which no made-up number could guarantee.
    const pid_t child = ::fork();
    // _exit skips the exit handlers and stream buffers copied from the test process, which exit
    // would run and flush a second time.
    if (child == 0)
        ::_exit(0);
    // The child must be waited for: until then it stays a zombie, and its pid still counts as an
    // existing process.
    EXPECT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// For "seed_a.json" and writer 123 this gives "seed_a.json.qm123-aB3xYz.tmp". The file name is
// filled in first, so it must not itself contain a marker such as %1.
QString temporaryName(const QString& fileName, qint64 writer) {
    return QStringLiteral("%1.qm%2-aB3xYz.tmp").arg(fileName).arg(writer);
}

// Sets access and modification time alike, in whole seconds. Call it after the last write to the
// file, because writing sets the time to the present again. A failed assertion leaves only this
// helper, not the calling test.
void setModified(const QString& path, const QDateTime& when) {
    const timespec times[2] = {{when.toSecsSinceEpoch(), 0}, {when.toSecsSinceEpoch(), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// The locations a save that throws PartialSaveError says it missed.
QStringList missedBy(const std::function<void()>& save) {
    try {
        save();
    } catch (const PartialSaveError& error) {
        return error.missed;
    }
    return {};
}

// Passed to exportBackup as a function and called directly for the expected file name, so both
// sides work out the name from the same instant.
QDateTime exportTime() {
    return QDateTime(QDate(2025, 2, 1), QTime(9, 5, 3), QTimeZone::utc());
}

class FileLayerTest : public StorageTest {
protected:
    // The target need not exist, but the link path must still be free, or symlink fails. Parent
    // folders are made first because some callers pass a path whose folder is not there yet.
    void link(const QString& target, const QString& linkPath) {
        QDir().mkpath(QFileInfo(linkPath).path());
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(),
                            QFile::encodeName(linkPath).constData()),
                  0);
    }
    // The pipe is only created, never opened: opening it for reading without a writer would block
    // the test.
    void makeFifo(const QString& path) {
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    // A regular file of `size` bytes that takes no room on the disk.
    void makeSparse(const QString& path, qint64 size) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(size));
    }

    QString stick = location(QStringLiteral("stick"));
    PacketStore store{prefs};
};

// A link to /dev/zero would be read until memory runs out, a pipe without a writer forever.
TEST_F(FileLayerTest, ReadsOnlyRegularFilesAfterLinksUpToALimit) {
    const QString fifo = folder(QStringLiteral("fifo"));
    makeFifo(fifo);
    const QString regular = folder(QStringLiteral("regular"));
    writeBytes(regular, "12345");
    const QString big = folder(QStringLiteral("big"));
    // One byte past the limit, the smallest size that has to be refused.
    makeSparse(big, maxPacketFileBytes + 1);
    const struct {
        const char* name;
        QString target;
        qint64 limit;
        const char* error; // empty: read
    } cases[] = {
        {"link to a regular file", regular, 5, ""},
        {"link to /dev/zero", QStringLiteral("/dev/zero"), maxPacketFileBytes,
         "not a regular file"},
        {"link to a pipe", fifo, maxPacketFileBytes, "not a regular file"},
        {"a pipe itself", QString(), maxPacketFileBytes, "not a regular file"},
        {"past the limit", regular, 4, "larger than 4 bytes"},
        {"sparse file past the packet limit", big, maxPacketFileBytes, "larger than"},
    };
    for (const auto& c : cases) {
        // A case without a target reads the pipe directly. The others read through a link named
        // after the case; the slashes in "link to /dev/zero" make that one a link "zero" inside
        // nested folders, which link() creates.
        const QString path = c.target.isEmpty() ? fifo : folder(QLatin1String(c.name));
        if (!c.target.isEmpty())
            link(c.target, path);
        try {
            // The limit is inclusive: the five bytes of "12345" are read with a limit of 5 and
            // refused with 4.
            const QByteArray bytes = diskFiles().read(path, c.limit);
            EXPECT_STREQ(c.error, "") << c.name;
            EXPECT_EQ(bytes, "12345") << c.name;
        } catch (const FileError& error) {
            // An empty expected text is a substring of every message, so this check alone would
            // let an unexpected error pass; the next one catches it.
            EXPECT_THAT(error.what(), ::testing::HasSubstr(c.error)) << c.name;
            EXPECT_STRNE(c.error, "") << c.name;
        }
    }
}

// Linux names are bytes: one written in Latin-1, or cut in the middle of a character, must still
// reach its file after a trip through text.
TEST_F(FileLayerTest, AFileNameThatIsNotUtf8IsReadByItsOwnBytes) {
    const QByteArray names[] = {
        "plain.json",
        "\xc3\xa9t\xc3\xa9 \xf0\x9f\x98\x80.json", // valid UTF-8
        "caf\xe9.json",                            // Latin-1
        "\xff",
        "cut \xe2\x82", // a character cut short
        "overlong \xc0\xaf",
        "surrogate \xed\xa0\x80",
        "past U+10FFFF \xf4\x90\x80\x80",
        "\xf0\x9f\x98\x80\xff\xdc", // a character, then stray bytes
    };
    for (const QByteArray& name : names) {
        SCOPED_TRACE(name.toHex().toStdString());
        const QString text = fileNameFromBytes(name);
        EXPECT_EQ(fileNameBytes(text), name);
        if (QByteArrayView(name).isValidUtf8()) {
            EXPECT_EQ(text, QString::fromUtf8(name));
        }
        const QByteArray path = QFile::encodeName(stick) + '/' + name;
        QDir().mkpath(stick);
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "12345", 5), 5);
        ::close(fd);
        EXPECT_EQ(diskFiles().read(fileNameFromBytes(path), 5), "12345");
        // Qt could not remove it with the test's folder.
        ::unlink(path.constData());
    }
}

// The planted names follow the pattern of packet files, so a scan cannot dismiss them by name and
// has to cope with what they are.
TEST_F(FileLayerTest, ScanAndDeletePassOverPlantedEntries) {
    select({stick});
    store.saveToLocations(packet, {stick});
    const QString packetFolder = packetFolderOf(stick) + QLatin1Char('/');
    link(QStringLiteral("/dev/zero"), packetFolder + QStringLiteral("seed_zero.json"));
    makeFifo(packetFolder + QStringLiteral("seed_fifo.json"));
    makeSparse(packetFolder + QStringLiteral("seed_huge.json"), maxPacketFileBytes + 1);

    const QList<SeedPacket> packets = store.loadAllPackets();

    ASSERT_EQ(packets.size(), 1);
    EXPECT_EQ(packets[0].id, packet.id);
    // Deletion has to succeed as well, although three entries in the folder cannot be read as
    // packets.
    EXPECT_TRUE(store.deletePacketEverywhere(packet));
}

// Someone who can write into a packet folder plants "<name>.tmp" → a file of the victim's. It is
// not a temporary file of ours: it stays as it is.
TEST_F(FileLayerTest, APlantedTemporaryLinkIsNeverWrittenThrough) {
    const QString packetFolder = packetFolderOf(stick) + QLatin1Char('/');
    const struct {
        const char* name;
        QString target;
        std::function<void()> write;
    } cases[] = {
        {"packet", packetFolder + packetFileName(packet),
         [&] { store.saveToLocations(packet, {stick}); }},
        {"backup", packetFolder + backupFileName(BackupFormat::lines, exportTime()),
         [&] { exportBackup({packet}, {stick}, BackupFormat::lines, exportTime); }},
        {"sheet", folder(QStringLiteral("sheet.html")),
         [&] { diskFiles().writeAtomically(folder(QStringLiteral("sheet.html")), "<html>"); }},
        {"import batch", folder(QStringLiteral("batch.json")),
         [&] {
             // One group holding one file; the braces nest as list of groups, group, file and its
             // bytes.
             diskFiles().writeGroupsAtomically({{{folder(QStringLiteral("batch.json")), "{}"}}});
         }},
    };
    for (const auto& c : cases) {
        const QString victim = folder(QStringLiteral("victim-") + QLatin1String(c.name));
        writeBytes(victim, "precious");
        link(victim, c.target + temporarySuffix);

        // The link is already in place at this point, so a writer that opened the plain ".tmp"
        // name would follow it into the victim file.
        c.write();

        EXPECT_EQ(readBytes(victim), "precious") << c.name;
        // A write that was merely refused would also spare the victim, so the target must have
        // received content too.
        EXPECT_FALSE(readBytes(c.target).isEmpty()) << c.name;
        EXPECT_EQ(QFileInfo(c.target + temporarySuffix).symLinkTarget(), victim) << c.name;
    }
}

// The packet folder, and the documents folder of a fresh profile, are the only folders a write
// creates.
TEST_F(FileLayerTest, WrittenFilesAndCreatedFoldersAreOwnerOnly) {
    const mode_t oldMask = ::umask(022);
    const QString existing = location(QStringLiteral("existing"));
    ::chmod(QFile::encodeName(existing).constData(), 0755);

    const QString packetPath = store.saveToLocations(packet, {documents(), existing}).constFirst();
    exportBackup({packet}, {existing}, BackupFormat::array, exportTime);
    const QString batchFile = existing + QStringLiteral("/file");
    diskFiles().writeGroupsAtomically({{{batchFile, "x"}}});
    ::umask(oldMask);

    EXPECT_EQ(modeOf(packetPath), 0600u);
    EXPECT_EQ(modeOf(packetFolderOf(existing) + QLatin1Char('/') +
                     backupFileName(BackupFormat::array, exportTime())),
              0600u);
    EXPECT_EQ(modeOf(documents()), 0700u);
    EXPECT_EQ(modeOf(packetFolderOf(documents())), 0700u);
    EXPECT_EQ(modeOf(packetFolderOf(existing)), 0700u);
    EXPECT_EQ(modeOf(existing), 0755u);
    EXPECT_EQ(modeOf(batchFile), 0600u);
}

// A group none of whose files can be written ends the batch: the groups before it stay written,
// it and the later ones leave nothing, not even a temporary file.
TEST_F(FileLayerTest, GroupedWritesStopAtTheFirstGroupWrittenNowhere) {
    writeBytes(folder(QStringLiteral("plain-file")), "x");
    const QString ok = location(QStringLiteral("ok"));
    const QString blocked = folder(QStringLiteral("plain-file/folder"));
    const QList<QList<FileWrite>> groups = {
        {{ok + QStringLiteral("/a"), "a"}, {blocked + QStringLiteral("/a"), "a"}},
        {{blocked + QStringLiteral("/b"), "b"}},
        {{ok + QStringLiteral("/c"), "c"}},
    };

    const GroupedWrites done = diskFiles().writeGroupsAtomically(groups);

    EXPECT_EQ(done.written, 1);
    EXPECT_EQ(readBytes(ok + QStringLiteral("/a")), "a");
    EXPECT_EQ(QDir(ok).entryList(QDir::Files), QStringList{QStringLiteral("a")});
    ASSERT_EQ(done.errors.size(), 2);
    EXPECT_FALSE(done.errors[0][0].has_value());
    EXPECT_TRUE(
        done.errors[0][1].value_or(QString()).startsWith(QStringLiteral("Cannot write into")));
    EXPECT_TRUE(done.errors[1][0].has_value());
}

// The kept mode is the old one with everything but the owner's read and write bits removed: 0640
// becomes 0600, while 0400 stays 0400 and gains no write permission.
TEST_F(FileLayerTest, AReplacementKeepsTheStricterOfOwnerOnlyAndTheOldMode) {
    const struct {
        mode_t old;
        mode_t kept;
    } cases[] = {{0644, 0600}, {0666, 0600}, {0600, 0600}, {0400, 0400}, {0640, 0600}};
    const QString path = folder(QStringLiteral("file"));
    for (const auto& c : cases) {
        // The 0400 case leaves a file that an ordinary user cannot open for writing, so each case
        // starts with a new one.
        QFile::remove(path);
        writeBytes(path, "old");
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.old), 0);

        diskFiles().writeAtomically(path, "new");

        EXPECT_EQ(modeOf(path), c.kept) << std::oct << c.old;
        EXPECT_EQ(readBytes(path), "new");
    }
}

// A killed writer's temporary file goes once nobody can still be writing it: its writer no longer
// runs here, and it has not changed for ten minutes (a writer on another machine, whose pid means
// nothing here, takes well under a second). Nothing else is ever removed.
TEST_F(FileLayerTest, OnlyStaleTemporariesOfGoneWritersAreRemoved) {
    const QString dir = folder(QStringLiteral("sweep"));
    QDir().mkpath(dir);
    const QDateTime now(QDate(2025, 3, 1), QTime(12, 0), QTimeZone::utc());
    const qint64 gone = goneWriterPid();
    // Each entry that stays misses one condition: age, a writer that has ended, or an exact name.
    // Nine and eleven minutes lie on either side of the ten-minute bound.
    const struct {
        const char* name;
        QString fileName;
        int minutesOld;
        bool removed;
    } cases[] = {
        {"gone writer, eleven minutes", temporaryName(QStringLiteral("seed_a.json"), gone), 11,
         true},
        {"gone writer, nine minutes", temporaryName(QStringLiteral("seed_b.json"), gone), 9, false},
        {"running writer, an hour", temporaryName(QStringLiteral("seed_c.json"), ::getpid()), 60,
         false},
        {"not our naming", QStringLiteral("seed_d.json.tmp"), 60, false},
        {"another program's naming", QStringLiteral("report.%1-aB3xYz.tmp").arg(gone), 60, false},
        {"not a temporary", QStringLiteral("notes.qm%1-aB3xYz.txt").arg(gone), 60, false},
        {"random part too short", QStringLiteral("seed_e.json.qm%1-aB3xY.tmp").arg(gone), 60,
         false},
    };
    for (const auto& c : cases) {
        writeBytes(dir + QLatin1Char('/') + c.fileName, "{");
        // Eleven minutes become now minus 660 seconds. The sweep is given the same now, so the
        // ages are exact however slowly the test runs.
        setModified(dir + QLatin1Char('/') + c.fileName, now.addSecs(-60 * c.minutesOld));
    }
    const QString folderNamedLikeOurs =
        dir + QLatin1Char('/') + temporaryName(QStringLiteral("seed_f.json"), gone);
    QDir().mkpath(folderNamedLikeOurs);
    setModified(folderNamedLikeOurs, now.addDays(-1));

    removeStaleTemporaries(dir, now);

    for (const auto& c : cases)
        EXPECT_EQ(QFileInfo::exists(dir + QLatin1Char('/') + c.fileName), !c.removed) << c.name;
    // Name, writer and age all fit here, yet it is a folder and has to stay.
    EXPECT_TRUE(QFileInfo(folderNamedLikeOurs).isDir());
}

// A killed import leaves its temporary files; the next write into the folder or the next scan of
// it removes the stale ones.
TEST_F(FileLayerTest, AKilledWritersTemporariesGoWhenTheFolderIsNextWrittenOrScanned) {
    const QString packetFolder = packetFolderOf(stick) + QLatin1Char('/');
    const qint64 gone = goneWriterPid();
    const struct {
        const char* name;
        std::function<void()> touchFolder;
    } cases[] = {
        {"save", [&] { store.saveToLocations(packet, {stick}); }},
        {"import batch", [&] { store.saveAllToLocations({packet}, {stick}); }},
        {"scan", [&] { store.loadPacketsFrom({stick}); }},
    };
    for (const auto& c : cases) {
        const QString stale = packetFolder + temporaryName(QStringLiteral("seed_x.json"), gone);
        const QString recent = packetFolder + temporaryName(QStringLiteral("seed_y.json"), gone);
        writeBytes(stale, "{\"Salt\":");
        writeBytes(recent, "{\"Salt\":");
        // These store calls take no time argument, so the age is counted back from the real clock.
        // The other file keeps the time it was just written and is too young to go, though its
        // writer has ended too.
        setModified(stale, QDateTime::currentDateTimeUtc().addSecs(-3600));

        c.touchFolder();

        EXPECT_FALSE(QFileInfo::exists(stale)) << c.name;
        EXPECT_TRUE(QFileInfo::exists(recent)) << c.name;
        QFile::remove(recent);
    }
}

// A removed folder is most often an unplugged drive whose mount point is a folder of the internal
// disk: made again, it would take the seed there, and the drive plugged back in would hide it.
// Every writer misses it, names it, and writes the others; the documents folder of a fresh
// profile is still made.
TEST_F(FileLayerTest, AWriteToARemovedFolderCreatesNothingAndNamesIt) {
    const QString removed = folder(QStringLiteral("unplugged/STICK"));
    const QStringList paths{documents(), removed};
    const SeedPacket another = testPacket(QStringLiteral("another"), packet.createdUtc);
    const struct {
        const char* name;
        std::function<QStringList()> write; // the locations it says it missed
    } cases[] = {
        {"save", [&] { return missedBy([&] { store.saveToLocations(packet, paths); }); }},
        {"batch", [&] { return store.saveAllToLocations({another}, paths).missed; }},
        {"import",
         [&] {
             const QByteArray file =
                 packetJsonText(testPacket(QStringLiteral("imported"), packet.createdUtc)).toUtf8();
             select(paths);
             return importPacketBytes(file, store).missed;
         }},
        {"export",
         [&] { return exportBackup({packet}, paths, BackupFormat::lines, exportTime).missed; }},
        {"repair", [&] { return missedBy([&] { store.copyToMissingLocations(packet, paths); }); }},
    };
    for (const auto& c : cases) {
        QDir(packetFolderOf(documents())).removeRecursively();

        EXPECT_EQ(c.write(), QStringList{removed}) << c.name;

        EXPECT_FALSE(QFileInfo::exists(folder(QStringLiteral("unplugged")))) << c.name;
        EXPECT_EQ(QDir(packetFolderOf(documents())).entryList(QDir::Files).size(), 1) << c.name;
    }
}

// A stick whose .quillmark links to a folder of the internal disk: a write through the link
// would put the seed there while the stick seemed to hold it, and the sweep would delete a file
// there that only looks like one of our temporaries.
TEST_F(FileLayerTest, ALinkedPacketFolderIsNeverWrittenSweptOrCounted) {
    const QString elsewhere = folder(QStringLiteral("internal/folder"));
    const QString stale = elsewhere + QLatin1Char('/') +
                          temporaryName(QStringLiteral("seed_x.json"), goneWriterPid());
    writeBytes(stale, "theirs");
    setModified(stale, QDateTime::currentDateTimeUtc().addDays(-1));
    writeBytes(elsewhere + QLatin1Char('/') + packetFileName(packet),
               packetJsonText(packet).toUtf8());
    const QStringList before = QDir(elsewhere).entryList(QDir::Files);
    link(elsewhere, packetFolderOf(stick));
    const QString plainFileStick = location(QStringLiteral("plain"));
    writeBytes(packetFolderOf(plainFileStick), "not a folder");

    for (const QString& location : {stick, plainFileStick})
        EXPECT_EQ(diskFiles().locationState(location), LocationState::unsafe);
    EXPECT_THROW(store.saveToLocations(packet, {stick}), SaveFailedError);
    EXPECT_TRUE(store.saveAllToLocations({packet}, {stick}).error.has_value());
    EXPECT_EQ(exportBackup({packet}, {stick}, BackupFormat::lines, exportTime).writtenLocations, 0);
    EXPECT_THROW(store.copyToMissingLocations(packet, {stick}), SaveFailedError);
    EXPECT_THROW(
        diskFiles().writeAtomically(packetFolderOf(stick) + QStringLiteral("/sheet.pdf"), "%PDF"),
        FileError);
    EXPECT_TRUE(store.loadPacketsFrom({stick}).isEmpty());
    EXPECT_EQ(countPacketFiles(stick), 0);
    removeStaleTemporaries(packetFolderOf(stick) + QLatin1Char('/'),
                           QDateTime::currentDateTimeUtc());

    EXPECT_EQ(QDir(elsewhere).entryList(QDir::Files), before);
    EXPECT_EQ(readBytes(stale), "theirs");
    EXPECT_EQ(readBytes(packetFolderOf(plainFileStick)), "not a folder");
}

} // namespace

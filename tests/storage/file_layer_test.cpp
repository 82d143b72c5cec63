#include "storage_test_support.h"

#include "storage/backup_export.h"
#include "storage/packet_store.h"

#include <QTimeZone>

#include <gmock/gmock.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const SeedPacket packet =
    testPacket(QStringLiteral("3f2a9c1e-0000-4000-8000-000000000000"),
               QStringLiteral("2025-03-14T09:26:53.589793Z"), QStringLiteral("ledger"));

mode_t modeOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info.st_mode & 07777;
}

QDateTime exportTime() {
    return QDateTime(QDate(2025, 2, 1), QTime(9, 5, 3), QTimeZone::utc());
}

class FileLayerTest : public StorageTest {
protected:
    void link(const QString& target, const QString& linkPath) {
        QDir().mkpath(QFileInfo(linkPath).path());
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(),
                            QFile::encodeName(linkPath).constData()),
                  0);
    }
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

    QString stick = folder(QStringLiteral("stick"));
    PacketStore store{prefs};
};

// A link to /dev/zero would be read until memory runs out, a pipe without a writer forever.
TEST_F(FileLayerTest, ReadsOnlyRegularFilesAfterLinksUpToALimit) {
    const QString fifo = folder(QStringLiteral("fifo"));
    makeFifo(fifo);
    const QString regular = folder(QStringLiteral("regular"));
    writeBytes(regular, "12345");
    const QString big = folder(QStringLiteral("big"));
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
        const QString path = c.target.isEmpty() ? fifo : folder(QLatin1String(c.name));
        if (!c.target.isEmpty())
            link(c.target, path);
        try {
            const QByteArray bytes = diskFiles().read(path, c.limit);
            EXPECT_STREQ(c.error, "") << c.name;
            EXPECT_EQ(bytes, "12345") << c.name;
        } catch (const FileError& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr(c.error)) << c.name;
            EXPECT_STRNE(c.error, "") << c.name;
        }
    }
}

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
    EXPECT_TRUE(store.deletePacketEverywhere(packet));
}

// Someone who can write into a packet folder plants "<name>.tmp" → a file of the victim's.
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
             diskFiles().writeGroupsAtomically({{{folder(QStringLiteral("batch.json")), "{}"}}});
         }},
    };
    for (const auto& c : cases) {
        const QString victim = folder(QStringLiteral("victim-") + QLatin1String(c.name));
        writeBytes(victim, "precious");
        link(victim, c.target + temporarySuffix);

        c.write();

        EXPECT_EQ(readBytes(victim), "precious") << c.name;
        EXPECT_FALSE(readBytes(c.target).isEmpty()) << c.name;
        EXPECT_FALSE(QFileInfo::exists(c.target + temporarySuffix)) << c.name;
    }
}

TEST_F(FileLayerTest, WrittenFilesAndCreatedFoldersAreOwnerOnly) {
    const mode_t oldMask = ::umask(022);
    const QString existing = folder(QStringLiteral("existing"));
    QDir().mkpath(existing);
    ::chmod(QFile::encodeName(existing).constData(), 0755);
    const QString created = folder(QStringLiteral("new/location"));

    const QString packetPath = store.saveToLocations(packet, {created, existing}).constFirst();
    exportBackup({packet}, {existing}, BackupFormat::array, exportTime);
    const QString batchFile = folder(QStringLiteral("batch/location/file"));
    diskFiles().writeGroupsAtomically({{{batchFile, "x"}}});
    ::umask(oldMask);

    EXPECT_EQ(modeOf(packetPath), 0600u);
    EXPECT_EQ(modeOf(packetFolderOf(existing) + QLatin1Char('/') +
                     backupFileName(BackupFormat::array, exportTime())),
              0600u);
    EXPECT_EQ(modeOf(folder(QStringLiteral("new"))), 0700u);
    EXPECT_EQ(modeOf(created), 0700u);
    EXPECT_EQ(modeOf(packetFolderOf(created)), 0700u);
    EXPECT_EQ(modeOf(existing), 0755u);
    EXPECT_EQ(modeOf(batchFile), 0600u);
    EXPECT_EQ(modeOf(folder(QStringLiteral("batch"))), 0700u);
}

// A group none of whose files can be written ends the batch: the groups before it stay written,
// it and the later ones leave nothing, not even a temporary file.
TEST_F(FileLayerTest, GroupedWritesStopAtTheFirstGroupWrittenNowhere) {
    writeBytes(folder(QStringLiteral("plain-file")), "x");
    const QString ok = folder(QStringLiteral("ok"));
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
    EXPECT_TRUE(done.errors[0][1].value_or(QString()).startsWith(QStringLiteral("Cannot create")));
    EXPECT_TRUE(done.errors[1][0].has_value());
}

TEST_F(FileLayerTest, AReplacementKeepsTheStricterOfOwnerOnlyAndTheOldMode) {
    const struct {
        mode_t old;
        mode_t kept;
    } cases[] = {{0644, 0600}, {0666, 0600}, {0600, 0600}, {0400, 0400}, {0640, 0600}};
    const QString path = folder(QStringLiteral("file"));
    for (const auto& c : cases) {
        QFile::remove(path);
        writeBytes(path, "old");
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.old), 0);

        diskFiles().writeAtomically(path, "new");

        EXPECT_EQ(modeOf(path), c.kept) << std::oct << c.old;
        EXPECT_EQ(readBytes(path), "new");
    }
}

} // namespace

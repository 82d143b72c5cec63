#include "storage_test_support.h"

#include "faulty_file_layer.h"
#include "i18n/translate.h"
#include "storage/backup_export.h"
#include "storage/packet_import.h"
#include "storage/packet_store.h"

#include <QTimeZone>

namespace {

// Newest first, which is the order the round-trip test expects from loadPacketsFrom. Reordering
// this list would break that comparison.
const QList<SeedPacket> threePackets = {
    testPacket(QStringLiteral("id-new"), QStringLiteral("2025-03-01T00:00:00.000001Z")),
    testPacket(QStringLiteral("id-mid"), QStringLiteral("2025-02-01T00:00:00.000001Z")),
    testPacket(QStringLiteral("id-old"), QStringLiteral("2025-01-01T00:00:00.000001Z")),
};

QDateTime fixedNow() {
    // The half second must vanish from the name and the single digits must be padded: 09:05:03.500
    // becomes T090503.
    return QDateTime(QDate(2025, 2, 1), QTime(9, 5, 3, 500), QTimeZone::utc());
}

TEST(BackupFileName, UtcTimeToTheSecond) {
    const struct {
        QDateTime now;
        BackupFormat format;
        const char* name;
    } cases[] = {
        {fixedNow(), BackupFormat::array, "quillmark_backup_20250201T090503.json"},
        {QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 123), QTimeZone::utc()), BackupFormat::lines,
         "quillmark_backup_20240305T140709.qmv1"},
        // A clock in another zone still names the file in UTC.
        {QDateTime(QDate(2024, 3, 5), QTime(16, 7, 9), QTimeZone(7200)), BackupFormat::array,
         "quillmark_backup_20240305T140709.json"},
    };
    // In the last case 16:07:09 at an offset of 7200 seconds is 14:07:09 UTC, the same second as
    // the case before, so those two names differ only in their extension.
    for (const auto& c : cases)
        EXPECT_EQ(backupFileName(c.format, c.now), QLatin1String(c.name));
}

TEST(BackupContent, ArrayIsTwoSpaceIndentedWithoutFinalLineBreak) {
    // The two labels hold accents, quotes, a slash and a backslash, so the comparison with the
    // fixture file covers JSON escaping as well as the layout.
    SeedPacket first =
        testPacket(QStringLiteral("id-a"), QStringLiteral("2025-03-14T09:26:53.589793Z"),
                   QStringLiteral("Été \"quoted\""));
    first.sourcePath = QStringLiteral("/somewhere"); // run-time fields are never written
    first.foundInPaths = {QStringLiteral("/somewhere")};
    const SeedPacket second =
        testPacket(QStringLiteral("id-b"), QStringLiteral("2024-01-01T10:00:00.000001Z"),
                   QStringLiteral("a/b\\c"));

    EXPECT_EQ(backupContent({first, second}, BackupFormat::array),
              readBytes(QStringLiteral(QUILLMARK_FIXTURES "/storage/backup_two_packets.json")));
}

TEST(BackupContent, LinesAreCompactPacketsJoinedByLineFeeds) {
    // The expected bytes come from packetJsonText, so this test fixes only the joining: one packet
    // has no line feed, and two have one between them and none at the end.
    const QByteArray one = packetJsonText(threePackets[0]).toUtf8();
    EXPECT_EQ(backupContent({threePackets[0]}, BackupFormat::lines), one);
    EXPECT_EQ(backupContent({threePackets[0], threePackets[1]}, BackupFormat::lines),
              one + "\n" + packetJsonText(threePackets[1]).toUtf8());
}

class BackupExportTest : public StorageTest {
protected:
    QString backupPath(const QString& location, BackupFormat format) const {
        return packetFolderOf(location) + QLatin1Char('/') + backupFileName(format, fixedNow());
    }
    QString stick = location(QStringLiteral("stick"));
    QString other = location(QStringLiteral("other"));
};

TEST_F(BackupExportTest, ExportedBackupImportsBackTheSamePackets) {
    for (const BackupFormat format : {BackupFormat::lines, BackupFormat::array}) {
        const ExportResult result = exportBackup(threePackets, {stick}, format, fixedNow);
        ASSERT_EQ(result.outcome, ExportResult::Outcome::written);

        MemoryPreferenceStore restorePrefs;
        const QString restored = location(QStringLiteral("restored-%1").arg(int(format)));
        restorePrefs.setStringList(QStringLiteral("storage_selected_paths"), {restored});
        PacketStore restore(restorePrefs);
        const ImportResult imported =
            importPacketBytes(readBytes(backupPath(stick, format)), restore);

        EXPECT_EQ(imported.imported, 3);
        QList<SeedPacket> loaded;
        for (const SeedPacket& packet : restore.loadPacketsFrom({restored}))
            loaded.append(withoutRunTimeFields(packet));
        EXPECT_EQ(loaded, threePackets);
    }
}

TEST_F(BackupExportTest, WritesEveryWritableSelectedLocation) {
    FaultyFileLayer files;
    files.faultyFolders = {packetFolderOf(other)};
    setLanguage(QStringLiteral("en"));

    const ExportResult result =
        exportBackup(threePackets, {other, stick}, BackupFormat::array, fixedNow, files);

    EXPECT_EQ(result.writtenLocations, 1);
    EXPECT_TRUE(QFile::exists(backupPath(stick, BackupFormat::array)));
    EXPECT_FALSE(QFile::exists(backupPath(other, BackupFormat::array)));
    const std::optional<ExportMessage> message = exportResultMessage(result);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->text,
              QStringLiteral("3 seed(s) exported successfully\nNot saved to: other. Check that "
                             "this drive is connected and that its .quillmark folder is not a "
                             "link."));
    EXPECT_FALSE(message->isError);
}

TEST_F(BackupExportTest, NothingToExportNowhereSelectedOrNowhereWritable) {
    FaultyFileLayer files;
    // The stick fails in all the cases, which leaves the third one, with packets and a selection,
    // nowhere to write.
    files.faultyFolders = {packetFolderOf(stick)};
    const struct {
        QList<SeedPacket> packets;
        QStringList paths;
        ExportResult::Outcome outcome;
        // Empty when exportResultMessage should give no message, as for nothingWritten.
        std::optional<QString> errorKey;
    } cases[] = {
        {{}, {stick}, ExportResult::Outcome::noPackets, QStringLiteral("storage_no_seeds")},
        {threePackets,
         {},
         ExportResult::Outcome::noSelection,
         QStringLiteral("storage_select_media")},
        {threePackets, {stick}, ExportResult::Outcome::nothingWritten, std::nullopt},
    };
    for (const auto& c : cases) {
        const ExportResult result =
            exportBackup(c.packets, c.paths, BackupFormat::lines, fixedNow, files);
        EXPECT_EQ(result.outcome, c.outcome);
        const std::optional<ExportMessage> message = exportResultMessage(result);
        EXPECT_EQ(message.has_value(), c.errorKey.has_value());
        // EXPECT_EQ does not end the test on a mismatch, so both optionals are checked before they
        // are dereferenced.
        if (message && c.errorKey) {
            EXPECT_EQ(message->text, translate(*c.errorKey));
            EXPECT_TRUE(message->isError);
        }
    }
    // Not even the packet folder may be left behind.
    EXPECT_FALSE(QFile::exists(packetFolderOf(stick)));
}

TEST_F(BackupExportTest, AFailureWhileBuildingIsAnExportErrorWithItsDescription) {
    setLanguage(QStringLiteral("en"));
    // The clock is called inside exportBackup, so throwing from it stands for a failure during the
    // building. The exception must not escape: it becomes the outcome `failed`, and its text
    // follows "Export error: " in the message.
    const auto brokenClock = []() -> QDateTime { throw std::runtime_error("clock unavailable"); };

    const ExportResult result =
        exportBackup(threePackets, {stick}, BackupFormat::array, brokenClock);

    EXPECT_EQ(result.outcome, ExportResult::Outcome::failed);
    const std::optional<ExportMessage> message = exportResultMessage(result);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->text, QStringLiteral("Export error: clock unavailable"));
    EXPECT_TRUE(message->isError);
    // The missing folder shows that the failure came before anything was written.
    EXPECT_FALSE(QFile::exists(packetFolderOf(stick)));
}

} // namespace

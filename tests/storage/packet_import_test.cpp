/*
 * Checks the import of packets from a backup, from the raw bytes to the text shown to the user.
 * parseImportBytes is tested alone, on the packets it finds and on whether it had to fall back to
 * reading line by line. The other tests mostly pass bytes to importPacketBytes with a store on
 * temporary folders, then compare the returned counts, the files on disk, the packetsChanged()
 * counter and the wording from importResultMessage. The import is given no locations, so the
 * folders chosen with select() beforehand decide where packets go.
 */
#include "storage_test_support.h"

#include "i18n/translate.h"
#include "storage/backup_export.h"
#include "storage/packet_import.h"
#include "storage/packet_store.h"
#include "storage/packets_changed.h"
#include "vault/packet_cipher.h"

namespace {

// The three packets differ in both id and creation time, from packetA, the newest, to packetC, the
// oldest, so none is mistaken for a duplicate of another.
const SeedPacket packetA =
    testPacket(QStringLiteral("id-a"), QStringLiteral("2025-03-01T00:00:00.000001Z"));
const SeedPacket packetB =
    testPacket(QStringLiteral("id-b"), QStringLiteral("2025-02-01T00:00:00.000001Z"));
const SeedPacket packetC =
    testPacket(QStringLiteral("id-c"), QStringLiteral("2025-01-01T00:00:00.000001Z"));

QByteArray json(const SeedPacket& packet) {
    return packetJsonText(packet).toUtf8();
}

// The older text form of a packet: a prefix followed by the packet's JSON in URL-safe Base64, with
// '-' and '_' in place of '+' and '/'.
QByteArray legacyString(const char* prefix, const SeedPacket& packet) {
    return QByteArray(prefix) + json(packet).toBase64(QByteArray::Base64UrlEncoding);
}

// Keeps the order of the packets, so comparing two lists checks their order as well as their
// content.
QStringList ids(const QList<SeedPacket>& packets) {
    QStringList result;
    for (const SeedPacket& packet : packets)
        result.append(packet.id);
    return result;
}

// The whole text is tried as JSON first, and the lines one by one if that fails. Two packets on
// two lines are not one JSON value, so the line pass finds them. An array holding 42 is refused as
// a whole, and as it is also a single line that is no packet, the good packet in it is lost too. A
// bare 42 is valid JSON without packets, so no line pass follows, whereas an empty file is not
// valid JSON and gets one.
TEST(ParseImportBytes, AcceptedShapes) {
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList ids;
        // Compared with whether wholeTextError is set: the failure to read the text as a whole is
        // what leads to the line pass.
        bool linePassRan;
    } cases[] = {
        {"array backup", "[" + json(packetA) + "," + json(packetB) + "]", {"id-a", "id-b"}, false},
        {"single packet, surrounded by blank lines",
         "\n  " + json(packetA) + "\n\n",
         {"id-a"},
         false},
        {"one object per line", json(packetA) + "\n" + json(packetB), {"id-a", "id-b"}, true},
        {"CRLF lines", json(packetA) + "\r\n" + json(packetB) + "\r\n", {"id-a", "id-b"}, true},
        {"legacy strings among other lines",
         "# my seeds\n\n" + legacyString("QMv1:", packetA) + "\nnot a packet\n  " +
             legacyString("QMv2:", packetB) + "  \nqmv1:lower-case prefix\n",
         {"id-a", "id-b"},
         true},
        {"byte-order mark", "\xEF\xBB\xBF" + json(packetA), {"id-a"}, false},
        {"byte-order mark before lines",
         "\xEF\xBB\xBF" + json(packetA) + "\n" + json(packetB),
         {"id-a", "id-b"},
         true},
        {"malformed UTF-8 on another line",
         "caf\xC3 \xFF\n" + json(packetA) + "\n" + json(packetB),
         {"id-a", "id-b"},
         true},
        {"broken lines skipped",
         json(packetA) + "\n{\"Salt\":\n" + "QMv1:@@@@\n" + json(packetC),
         {"id-a", "id-c"},
         true},
        {"array with an element that is not a packet: no line matches",
         "[" + json(packetA) + ",42]",
         {},
         true},
        {"a JSON number", "42", {}, false},
        {"a JSON string", "\"text\"", {}, false},
        {"empty file", "", {}, true},
    };
    for (const auto& c : cases) {
        const ParsedImport parsed = parseImportBytes(c.bytes);
        EXPECT_EQ(ids(parsed.packets), c.ids) << c.name;
        EXPECT_EQ(parsed.wholeTextError.has_value(), c.linePassRan) << c.name;
    }
}

class ImportTest : public StorageTest {
protected:
    // The store member already exists when this body runs, so the selection reaches it through
    // prefs at the time of the import. That is also why a test may call select() again later. The
    // language is fixed because the tests compare whole English messages.
    void SetUp() override {
        StorageTest::SetUp();
        select({stick});
        setLanguage(QStringLiteral("en"));
    }

    QString stick = location(QStringLiteral("stick"));
    PacketStore store{prefs};
};

TEST_F(ImportTest, StoredPacketsAreSkippedAndCountedAsDuplicates) {
    // Stored only in the downloads folder, which is searched though not selected.
    store.saveToLocations(packetB, {downloads()});
    const QByteArray backup = backupContent({packetA, packetB, packetC}, BackupFormat::array);
    // Read after the setup save, so that the difference at the end comes from the two imports
    // alone.
    const int before = packetsChanged().value();

    // In the first round packetB is already in downloads, so packetA and packetC are imported and
    // one duplicate is counted. The second round runs on the same store and finds all three.
    const struct {
        int imported;
        int duplicates;
        const char* message;
    } rounds[] = {
        {2, 1, "2 seed(s) imported successfully\n1 seed(s) already present, skipped"},
        {0, 3, "0 seed(s) imported successfully\n3 seed(s) already present, skipped"},
    };
    for (const auto& round : rounds) {
        const ImportResult result = importPacketBytes(backup, store);
        EXPECT_EQ(result.outcome, ImportResult::Outcome::imported);
        EXPECT_EQ(result.imported, round.imported);
        EXPECT_EQ(result.duplicates, round.duplicates);
        EXPECT_EQ(importResultMessage(result), QString::fromUtf8(round.message));
    }
    // packetA and packetC. A duplicate found in another folder is not copied to the selected one.
    EXPECT_EQ(countPacketFiles(stick), 2);
    EXPECT_EQ(packetsChanged().value(), before + 2); // an import of duplicates only still signals
}

// Packets made by other tools may carry neither Id nor CreatedUtc: each gets its own file.
TEST_F(ImportTest, PacketsWithoutIdEachKeepAFileAndAMnemonicOfTheirOwn) {
    // Listed in alphabetical order, because the decrypted texts are sorted before the comparison
    // and the order of loading should not matter.
    const QStringList mnemonics = {QStringLiteral("first secret words"),
                                   QStringLiteral("second secret words"),
                                   QStringLiteral("third secret words")};
    nlohmann::ordered_json backup = nlohmann::ordered_json::array();
    for (const QString& mnemonic : mnemonics) {
        nlohmann::ordered_json object = packetToMap(
            encryptSeedNow(mnemonic, QStringLiteral("password"), QStringLiteral("same"), {1000}));
        // Without these two keys, neither an id nor a creation time can tell the three packets
        // apart.
        object.erase("Id");
        object.erase("CreatedUtc");
        backup.push_back(object);
    }

    const ImportResult result = importPacketBytes(QByteArray::fromStdString(backup.dump()), store);

    EXPECT_EQ(importResultMessage(result), QStringLiteral("3 seed(s) imported successfully"));
    EXPECT_EQ(countPacketFiles(stick), 3);
    // Three files alone would not prove that three seeds survived, as one could have been stored
    // repeatedly. Decrypting each packet shows that every mnemonic is there.
    QStringList opened;
    for (const SeedPacket& packet : store.loadAllPackets())
        opened.append(decryptPacketNow(packet, QStringLiteral("password")));
    opened.sort();
    EXPECT_EQ(opened, mnemonics);
}

// "42" parses as JSON, so there is no failure to describe and the message is the bare "Import
// error". "hello" does not parse, so the reason follows on a second line. Neither writes a file or
// signals a change.
TEST_F(ImportTest, NothingFoundIsAnErrorWithTheParseFailureWhenThereWasOne) {
    const int before = packetsChanged().value();

    const ImportResult number = importPacketBytes("42", store);
    EXPECT_EQ(number.outcome, ImportResult::Outcome::nothingFound);
    EXPECT_EQ(importResultMessage(number), QStringLiteral("Import error"));

    const ImportResult text = importPacketBytes("hello", store);
    EXPECT_EQ(text.outcome, ImportResult::Outcome::nothingFound);
    ASSERT_TRUE(text.description.has_value());
    EXPECT_EQ(importResultMessage(text), QStringLiteral("Import error\n") + *text.description);

    EXPECT_EQ(packetsChanged().value(), before);
    EXPECT_EQ(countPacketFiles(stick), 0);
}

// The packets of a photo: the summary says how many codes were read beside what was saved, even
// when none held a packet, so that a sheet the decoders missed is noticed.
TEST_F(ImportTest, APicturesSummaryCountsTheCodesRead) {
    // Builds the result by hand, so these cases test the wording and need no picture to decode.
    // The codes are given as the number read, then the number that held a packet.
    const auto picture = [](ImportResult::Outcome outcome, int imported, CodesRead codes) {
        ImportResult result;
        result.outcome = outcome;
        result.imported = imported;
        result.codesRead = codes;
        if (outcome == ImportResult::Outcome::nothingFound)
            result.description = QStringLiteral("No seed QR code found");
        return result;
    };
    const struct {
        const char* name;
        ImportResult result;
        QString message;
    } cases[] = {
        {"codes of packets and others", picture(ImportResult::Outcome::imported, 3, {4, 3}),
         QStringLiteral("3 seed(s) imported successfully\n4 QR code(s) read, 3 of them seed(s)")},
        {"codes without a packet", picture(ImportResult::Outcome::nothingFound, 0, {2, 0}),
         QStringLiteral(
             "Import error\n2 QR code(s) read, 0 of them seed(s)\nNo seed QR code found")},
        {"no code at all", picture(ImportResult::Outcome::nothingFound, 0, {0, 0}),
         QStringLiteral("Import error\nNo seed QR code found")},
    };
    for (const auto& [name, result, message] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(importResultMessage(result), message);
    }
}

// JSON parsers such as nlohmann's quote the input they stopped at in their error text, and that
// text could carry words of a mnemonic onto the screen.
TEST_F(ImportTest, ErrorNeverQuotesTheFileContent) {
    // A user may pick a plain note holding a mnemonic by mistake.
    const ImportResult result = importPacketBytes("abandon ability able about", store);
    // Without a description the two checks below would pass without testing anything.
    ASSERT_TRUE(result.description.has_value());
    EXPECT_FALSE(importResultMessage(result).contains(QStringLiteral("abandon")));
    EXPECT_FALSE(importResultMessage(result).contains(QStringLiteral("ability")));
}

TEST_F(ImportTest, PartialSaveIsReportedAlongTheCount) {
    // A regular file stands where a parent folder would be needed, so "plain-file/gone" can't be
    // created, whatever the permissions.
    writeBytes(folder(QStringLiteral("plain-file")), "x");
    select({stick, folder(QStringLiteral("plain-file/gone"))});

    const ImportResult result = importPacketBytes(json(packetA), store);

    // A packet that reached at least one location counts as imported. The result keeps the full
    // path of the missed one, while the message shows its last part, "gone".
    EXPECT_EQ(result.imported, 1);
    EXPECT_TRUE(result.partial);
    EXPECT_EQ(result.missed, QStringList{folder(QStringLiteral("plain-file/gone"))});
    EXPECT_EQ(importResultMessage(result),
              QStringLiteral("1 seed(s) imported successfully\nNot saved to: gone. Check that this "
                             "drive is connected and that its .quillmark folder is not a link."));
}

// The import stops at a packet saved nowhere: what came before it stays saved, what came after
// is neither saved nor counted.
TEST_F(ImportTest, APacketWithoutAFileNameEndsTheImportThere) {
    store.saveToLocations(packetB, {stick});
    SeedPacket nameless = packetC;
    // Too short a creation time to make a file name from, so this packet can be saved nowhere.
    nameless.createdUtc = QStringLiteral("2025");
    const SeedPacket after =
        testPacket(QStringLiteral("id-d"), QStringLiteral("2024-01-01T00:00:00.000001Z"));
    // The second packetB comes after the failing packet. It would need no write, yet it must not
    // be counted: duplicates stays at 1, and would be 2 if the import went on.
    const QByteArray lines = json(packetA) + "\n" + json(packetB) + "\n" + json(nameless) + "\n" +
                             json(packetB) + "\n" + json(after);

    const ImportResult result = importPacketBytes(lines, store);

    EXPECT_EQ(result.outcome, ImportResult::Outcome::failed);
    EXPECT_EQ(result.imported, 1);
    EXPECT_EQ(result.duplicates, 1);
    EXPECT_EQ(ids(store.loadAllPackets()),
              QStringList({QStringLiteral("id-a"), QStringLiteral("id-b")}));
}

// A backup may hold two versions of one seed: the later one ends up in its file, as two saves
// in turn would leave it.
// Other iterations seal another key: not a later text of the seed, another seed, kept beside it.
TEST_F(ImportTest, TheSameIdWithOtherKdfIterationsInOneBackupIsKeptBesideIt) {
    SeedPacket other = packetA;
    other.kdfIterations = 600001;

    const ImportResult result = importPacketBytes(json(packetA) + "\n" + json(other), store);

    // A conflict is also an imported packet: conflicts says how many of the two needed a name of
    // their own, and is not added to them. The packet that came first keeps the normal file name.
    EXPECT_EQ(result.imported, 2);
    EXPECT_EQ(result.conflicts, 1);
    EXPECT_EQ(countPacketFiles(stick), 2);
    EXPECT_EQ(readBytes(packetFile(stick, packetA)), json(packetA));
}

// Two different seeds under one Id, in the backup or one stored already: both end up stored, the
// second under a free copy name, and the message says so.
TEST_F(ImportTest, AnotherSeedUnderAStoredIdIsSavedUnderAFreeNameAndReported) {
    const SeedPacket other = otherSeedWithId(packetA);
    const QString conflictLine =
        QStringLiteral("\n1 of them with the ID of another seed: each kept under a file name of "
                       "its own");
    const struct {
        const char* name;
        QList<SeedPacket> stored;
        QList<SeedPacket> backup;
        int imported;
        QString message;
    } cases[] = {
        {"both in one backup",
         {},
         {packetA, other},
         2,
         QStringLiteral("2 seed(s) imported successfully") + conflictLine},
        {"the first one stored",
         {packetA},
         {other, packetA},
         1,
         QStringLiteral("1 seed(s) imported successfully") + conflictLine +
             QStringLiteral("\n1 seed(s) already present, skipped")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one fixture. With the files of the first case left in place, the second
        // would find both seeds stored and import nothing.
        QDir(packetFolderOf(stick)).removeRecursively();
        for (const SeedPacket& packet : c.stored)
            store.saveToLocations(packet, {stick});

        const ImportResult result =
            importPacketBytes(backupContent(c.backup, BackupFormat::array), store);

        EXPECT_EQ(result.imported, c.imported);
        EXPECT_EQ(result.conflicts, 1);
        EXPECT_EQ(importResultMessage(result), c.message);
        // Compared byte for byte: the seed that had the normal name first is not overwritten,
        // whether it came from the same backup or was stored before. The other one goes under the
        // name made with copy number 2.
        EXPECT_EQ(readBytes(packetFile(stick, packetA)), json(packetA));
        EXPECT_EQ(readBytes(packetFolderOf(stick) + QLatin1Char('/') + packetFileName(other, 2)),
                  json(other));
        EXPECT_EQ(store.loadAllPackets().size(), 2);
    }
}

// Unlike a partial save, no selected location can take the packet, so the import fails at packetA.
// As nothing was stored, listeners are not notified.
TEST_F(ImportTest, ASaveThatFailsEverywhereEndsTheImport) {
    writeBytes(folder(QStringLiteral("plain-file")), "x");
    select({folder(QStringLiteral("plain-file/gone"))});
    const int before = packetsChanged().value();

    const ImportResult result = importPacketBytes(json(packetA) + "\n" + json(packetB), store);

    EXPECT_EQ(result.outcome, ImportResult::Outcome::failed);
    EXPECT_TRUE(importResultMessage(result).startsWith(
        QStringLiteral("Import error: Failed to save seed to any storage location. ")));
    EXPECT_EQ(packetsChanged().value(), before);
}

} // namespace

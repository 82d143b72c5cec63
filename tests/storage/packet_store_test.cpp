/*
 * Checks how PacketStore finds, saves, deletes and migrates seed packets kept as JSON files in
 * several locations. The tests put files in place, often as raw bytes written past the store, call
 * the store, and then compare both the returned entries and the bytes left on disk. Scan, save and
 * delete share one notion of identity: files belong to one seed when the Id and the fields
 * decryption reads agree, while another label or layout makes a differing copy. Failures are
 * produced with FaultyFileLayer, with paths below a regular file, and with a small tmpfs. The
 * legacy and full-disk fixtures build on PacketStoreTest, which supplies the store and its
 * helpers.
 */
#include "storage_test_support.h"

#include "faulty_file_layer.h"
#include "storage/packet_store.h"
#include "storage/temporary_files.h"

#include <QFileInfo>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/mount.h>

namespace {

// Ascending dates, so the expected newest-first order can be read from the names. A file name
// carries the date down to the second: newer becomes 20250314T092653, without its fraction.
const QString older = QStringLiteral("2024-01-01T10:00:00.000001Z");
const QString middle = QStringLiteral("2024-06-01T10:00:00.000001Z");
const QString newer = QStringLiteral("2025-03-14T09:26:53.589793Z");

// Shares one store over the preferences of StorageTest. The store exists before a test calls
// select(), so selections made later must still take effect on it.
class PacketStoreTest : public StorageTest {
protected:
    // Writes past the store, under the name and in the compact text the store itself would use. A
    // scan or deletion can so be tested without relying on saveToLocations, and a location can be
    // given content that a save would refuse to put there.
    void save(const SeedPacket& packet, const QString& location) {
        writeBytes(packetFile(location, packet), packetJsonText(packet).toUtf8());
    }
    // Keeps the order of the list, so comparing the result checks the sorting as well as the
    // content.
    QStringList ids(const QList<SeedPacket>& packets) const {
        QStringList result;
        for (const SeedPacket& packet : packets)
            result.append(packet.id);
        return result;
    }

    // Just a path until a test selects it or writes to it. Without select({stick}) a scan does not
    // look there.
    QString stick = location(QStringLiteral("stick"));
    PacketStore store{prefs};
};

// The documents folder is searched without being selected, and a location that is neither selected
// nor documents stays invisible. Copies of one packet merge into one entry that remembers each
// place.
TEST_F(PacketStoreTest, ListsEachPacketOnceNewestFirstWithWhereItWasFound) {
    select({stick});
    const SeedPacket both = testPacket(QStringLiteral("both"), middle);
    save(both, documents());
    save(both, stick);
    save(testPacket(QStringLiteral("docs-only"), newer), documents());
    save(testPacket(QStringLiteral("stick-only"), older), stick);
    // Has the newest date, so it would show up near the front of the list if unselected folders
    // were scanned.
    save(testPacket(QStringLiteral("elsewhere"), newer), folder(QStringLiteral("unselected")));

    const QList<SeedPacket> packets = store.loadAllPackets();

    ASSERT_EQ(ids(packets), QStringList({QStringLiteral("docs-only"), QStringLiteral("both"),
                                         QStringLiteral("stick-only")}));
    EXPECT_EQ(packets[1].sourcePath, stick); // selected paths are searched first
    EXPECT_EQ(packets[1].foundInPaths, QStringList({stick, documents()}));
    EXPECT_EQ(packets[0].foundInPaths, QStringList{documents()});
    // Loading fills in fields such as sourcePath and foundInPaths, which a freshly built packet
    // lacks; they are taken off before the comparison.
    EXPECT_EQ(withoutRunTimeFields(packets[1]), both);
    // Four files in the searched folders give 3, because the two copies of "both" count once.
    EXPECT_EQ(store.countStoredPackets(), 3);
}

// Differing is judged per location: one identical file there is enough to keep the location off
// the list, whatever other copies lie beside it.
TEST_F(PacketStoreTest, CopiesThatAreNotByteIdenticalAreReportedAsDiffering) {
    const QString spare = location(QStringLiteral("spare"));
    select({stick, spare});
    const SeedPacket packet = testPacket(QStringLiteral("p"), middle);
    save(packet, stick);
    save(packet, documents());
    // Same Id, another label: readable, but not the packet's own text.
    writeBytes(
        packetFile(spare, packet),
        packetJsonText(testPacket(QStringLiteral("p"), middle, QStringLiteral("x"))).toUtf8());
    // Reformatted copy beside an identical one: the folder still holds the packet.
    writeBytes(packetFolderOf(documents()) + QStringLiteral("/seed_pretty.json"),
               packetJsonPretty(packet).toUtf8());

    const QList<SeedPacket> packets = store.loadAllPackets();

    ASSERT_EQ(packets.size(), 1);
    EXPECT_EQ(packets[0].foundInPaths, QStringList({stick, spare, documents()}));
    // All three locations hold the packet, but documents has the compact text next to the
    // reformatted one, so spare alone is reported.
    EXPECT_EQ(packets[0].differingInPaths, QStringList{spare});
}

// The yardstick is the packet's own compact text, not the copy that happened to be read first.
// Measured against the first copy, spare would be the odd one out; here it is the one location
// that does not differ.
TEST_F(PacketStoreTest, AFirstCopyThatIsNotThePacketsOwnTextDiffersAsDoItsIdenticalCopies) {
    const QString spare = location(QStringLiteral("spare"));
    select({stick, spare});
    const SeedPacket packet = testPacket(QStringLiteral("p"), middle);
    const QByteArray pretty = packetJsonPretty(packet).toUtf8();
    writeBytes(packetFile(stick, packet), pretty);
    save(packet, spare);
    // Byte for byte the same as the copy in stick, and still expected among the differing ones.
    writeBytes(packetFile(documents(), packet), pretty);

    const QList<SeedPacket> packets = store.loadAllPackets();

    ASSERT_EQ(packets.size(), 1);
    EXPECT_EQ(packets[0].sourcePath, stick);
    EXPECT_EQ(packets[0].foundInPaths, QStringList({stick, spare, documents()}));
    EXPECT_EQ(packets[0].differingInPaths, QStringList({stick, documents()}));
}

// Such a text gets another Id at each read: identical files stay separate packets.
TEST_F(PacketStoreTest, IdenticalFilesWithoutIdAreEachAPacketOfTheirOwn) {
    select({stick});
    nlohmann::ordered_json object = packetToMap(testPacket(QStringLiteral("unused"), middle));
    // With the Id gone, nothing ties the two files together, although their bytes and even their
    // file names are equal.
    object.erase("Id");
    const QByteArray text = QByteArray::fromStdString(object.dump());
    writeBytes(packetFolderOf(stick) + QStringLiteral("/seed_a.json"), text);
    writeBytes(packetFolderOf(documents()) + QStringLiteral("/seed_a.json"), text);

    const QList<SeedPacket> packets = store.loadAllPackets();

    ASSERT_EQ(packets.size(), 2);
    EXPECT_NE(packets[0].id, packets[1].id);
    // One location each, 1 + 1. Had the files been merged, a single entry would name both
    // locations.
    EXPECT_EQ(packets[0].foundInPaths.size() + packets[1].foundInPaths.size(), 2);
}

// Screens scan on a worker of the global pool; the scan must not wait there for another worker
// that never comes.
TEST_F(PacketStoreTest, AScanRunOnTheOnlyWorkerOfTheGlobalPoolFinishes) {
    // Distinct Ids and labels give 50 files and 50 entries, so a lost file shows up in the count.
    for (int i = 0; i < 50; ++i)
        save(testPacket(QStringLiteral("id-%1").arg(i), middle, QStringLiteral("l%1").arg(i)),
             documents());
    QThreadPool* pool = QThreadPool::globalInstance();
    // The global pool belongs to the whole process; its limit is kept here and put back at the end
    // so that later tests do not run with one thread.
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);

    QFuture<QList<SeedPacket>> scan = QtConcurrent::run([this] { return store.loadAllPackets(); });

    // Waits for the scan, so a scan that blocks on its own pool would hang here instead of
    // failing. EXPECT rather than ASSERT lets a wrong count still reach the line that restores the
    // limit.
    EXPECT_EQ(scan.result().size(), 50);
    pool->setMaxThreadCount(threads);
}

// A file copied and edited by hand, an old tool or a hostile import can put another seed under an
// Id that is stored already: both seeds stay, each as an entry that knows the other's files.
TEST_F(PacketStoreTest, TwoSeedsUnderOneIdAreBothListedEachWithTheOtherSidesFiles) {
    select({stick});
    const SeedPacket mine = testPacket(QStringLiteral("shared-id"), middle);
    // The newer date puts this seed at index 0 and mine at index 1, which the checks below depend
    // on.
    const SeedPacket other = otherSeedWithId(testPacket(QStringLiteral("shared-id"), newer));
    save(mine, stick);
    save(mine, documents());
    const QString otherFile = packetFolderOf(stick) + QStringLiteral("/seed_edited.json");
    writeBytes(otherFile, packetJsonText(other).toUtf8());

    const QList<SeedPacket> packets = store.loadAllPackets();

    ASSERT_EQ(packets.size(), 2);
    EXPECT_EQ(withoutRunTimeFields(packets[0]), other);
    EXPECT_EQ(withoutRunTimeFields(packets[1]), mine);
    EXPECT_EQ(packets[0].seedFiles, QStringList{otherFile});
    EXPECT_EQ(packets[1].seedFiles,
              QStringList({packetFile(stick, mine), packetFile(documents(), mine)}));
    // The relation is mutual: the conflict files of each entry are exactly the seed files of the
    // other.
    EXPECT_EQ(packets[0].conflictFiles, packets[1].seedFiles);
    EXPECT_EQ(packets[1].conflictFiles, packets[0].seedFiles);
    EXPECT_EQ(packets[1].foundInPaths, QStringList({stick, documents()}));
    EXPECT_TRUE(packets[1].differingInPaths.isEmpty()) << "the other seed is no altered copy";
    // Three files and one Id, but two seeds: the count goes by seeds.
    EXPECT_EQ(store.countStoredPackets(), 2);
}

// The labels and dates give two file names, while the sealed content is the same. The entry
// therefore lists both files in seedFiles but names their folder once in foundInPaths.
TEST_F(PacketStoreTest, SameIdUnderTwoNamesInOneFolderIsListedOnce) {
    const SeedPacket first = testPacket(QStringLiteral("same"), older, QStringLiteral("one"));
    const SeedPacket second = testPacket(QStringLiteral("same"), newer, QStringLiteral("two"));
    save(first, documents());
    save(second, documents());

    const QList<SeedPacket> packets = store.loadAllPackets();

    ASSERT_EQ(packets.size(), 1);
    EXPECT_EQ(packets[0].foundInPaths, QStringList{documents()});
    EXPECT_EQ(packets[0].seedFiles.size(), 2);
    EXPECT_TRUE(packets[0].conflictFiles.isEmpty()) << "same sealed content: one seed";
}

// Each entry has its own reason to be skipped, and none may stop the scan from reaching the good
// packet: a bad name, a wrong top-level type, a missing or mistyped field, or text that cannot be
// parsed.
TEST_F(PacketStoreTest, FilesThatAreNotPacketsAreSkipped) {
    const SeedPacket good = testPacket(QStringLiteral("good"), newer);
    save(good, documents());
    // A complete, valid packet. Where its text is used unchanged, the file name alone must cause
    // the skip.
    const QByteArray other = packetJsonText(testPacket(QStringLiteral("other"), older)).toUtf8();
    const QString packetFolder = packetFolderOf(documents()) + QLatin1Char('/');
    // In the UTF-8 case, 0xC3 announces a two-byte character, but 0x28 is no continuation byte, so
    // the text is invalid although its JSON structure is complete.
    const struct {
        const char* name;
        QByteArray content;
    } files[] = {
        {"seed_array.json", "[" + other + "]"},
        {"seed_bad_utf8.json",
         "{\"Salt\":\"\xC3\x28\",\"Nonce\":\"a\",\"Tag\":\"a\",\"Ciphertext\":\"a\"}"},
        {"seed_no_salt.json", R"({"Nonce":"a","Tag":"a","Ciphertext":"a","Id":"x"})"},
        {"seed_truncated.json", other.left(other.size() / 2)},
        {"seed_crashed.json.tmp", other}, // left by a crash before the rename
        {"quillmark_backup_20250101T000000.json", "[" + other + "]"},
        {"notes.json", other},
        {"seed_wrong_type.json", R"({"Salt":1,"Nonce":"a","Tag":"a","Ciphertext":"a"})"},
    };
    for (const auto& file : files)
        writeBytes(packetFolder + QLatin1String(file.name), file.content);
    // A folder whose name fits the packet pattern; matching by name alone would try to read it as
    // a file.
    QDir().mkpath(packetFolder + QStringLiteral("seed_folder.json"));

    EXPECT_EQ(ids(store.loadAllPackets()), QStringList{QStringLiteral("good")});
}

// The expected name shows how it is built: the label "My Ledger #1" becomes my_ledger_1, the date
// is cut to the second, and the first eight characters of the Id, 3f2a9c1e, close it.
TEST_F(PacketStoreTest, SaveWritesCompactJsonCreatingThePacketFolder) {
    // The local variable hides the fixture's method of the same name, hence this->.
    const QString location = this->location(QStringLiteral("no/packet/folder/yet"));
    const SeedPacket packet = testPacket(QStringLiteral("3f2a9c1e-0000-4000-8000-000000000000"),
                                         newer, QStringLiteral("My Ledger #1"));

    store.saveToLocations(packet, {location});

    const QString path = packetFolderOf(location) +
                         QStringLiteral("/seed_my_ledger_1_20250314T092653_3f2a9c1e.json");
    EXPECT_EQ(readBytes(path), packetJsonText(packet).toUtf8());
    // Lists the whole folder, so any stray file beside the packet fails the test, not just one
    // with an expected temporary name.
    EXPECT_EQ(QDir(packetFolderOf(location)).entryList(QDir::Files),
              QStringList{QFileInfo(path).fileName()})
        << "no temporary file left";
    // An empty list of locations is nothing to do, not a failure; SaveFailedError is for locations
    // that were tried.
    EXPECT_NO_THROW(store.saveToLocations(packet, {}));
}

// A file with the same seed in another layout may be overwritten, since nothing is lost: it ends
// up as the compact text. The neighbour in the same folder must keep its bytes.
TEST_F(PacketStoreTest, SavingAgainReplacesOnlyThatPacketsFile) {
    const SeedPacket kept = testPacket(QStringLiteral("kept"), older);
    const SeedPacket packet = testPacket(QStringLiteral("changed"), newer);
    store.saveToLocations(kept, {stick});
    // The same copy under its file name, in another layout.
    writeBytes(packetFile(stick, packet), packetJsonPretty(packet).toUtf8());

    store.saveToLocations(packet, {stick});

    EXPECT_EQ(readBytes(packetFile(stick, packet)), packetJsonText(packet).toUtf8());
    EXPECT_EQ(readBytes(packetFile(stick, kept)), packetJsonText(kept).toUtf8());
}

// Any field that decryption depends on makes another seed of the same Id, label and date: a
// save never writes over it, whichever field it is.
TEST_F(PacketStoreTest, ACopyThatDiffersInAFieldDecryptionReadsIsNeverReplaced) {
    const SeedPacket stored = testPacket(QStringLiteral("id"), newer);
    // None of these fields is part of the file name, so each edited packet asks for the very name
    // the stored one holds. The name cannot tell them apart; the store has to compare content.
    const QList<std::function<void(SeedPacket&)>> edits = {
        [](SeedPacket& p) { p.kdfIterations = 600001; },
        [](SeedPacket& p) { p.kdf = QStringLiteral("PBKDF2-SHA256"); },
        [](SeedPacket& p) { p.algorithm = QStringLiteral("AES-128-GCM"); },
        [](SeedPacket& p) { p.version = 3; },
    };
    for (qsizetype i = 0; i < edits.size(); ++i) {
        SCOPED_TRACE(i);
        // A folder for each edit, so that the count of two below is not disturbed by packets from
        // earlier rounds.
        const QString location = folder(QStringLiteral("edit%1").arg(i));
        save(stored, location);
        SeedPacket edited = stored;
        edits[i](edited);

        store.saveToLocations(edited, {location});

        EXPECT_EQ(readBytes(packetFile(location, stored)), packetJsonText(stored).toUtf8());
        EXPECT_EQ(store.loadPacketsFrom({location}).size(), 2) << "two seeds, in conflict";
    }
}

// The second location fails midway through its write, as a full disk does.
// Packets read without an Id all get the Id part "imported" in their file name.
TEST_F(PacketStoreTest, ANameTakenByAnotherFileGivesACopyNameThatLaterSavesReuse) {
    // The name takes the first eight characters of the Id, so "imported-1" and "imported-2" with
    // the same label and date both want the same file.
    const SeedPacket packet = testPacket(QStringLiteral("imported-2"), newer);
    const struct {
        const char* name;
        QByteArray occupant;
    } cases[] = {
        {"another packet",
         packetJsonText(testPacket(QStringLiteral("imported-1"), newer)).toUtf8()},
        {"not a packet", "my notes"},
        {"another seed under the same Id", packetJsonText(otherSeedWithId(packet)).toUtf8()},
    };
    for (const auto& c : cases) {
        const QString location = folder(QLatin1String(c.name));
        writeBytes(packetFile(location, packet), c.occupant);
        // Copy numbers start at 2; the plain name counts as the first.
        const QString copy =
            packetFolderOf(location) + QLatin1Char('/') + packetFileName(packet, 2);

        EXPECT_EQ(store.saveToLocations(packet, {location}), QStringList{copy}) << c.name;
        // The second save must recognise its own packet under the copy name and return that path
        // again. Otherwise every save would add a file: copy 3, copy 4 and so on.
        EXPECT_EQ(store.saveToLocations(packet, {location}), QStringList{copy}) << c.name;

        EXPECT_EQ(readBytes(packetFile(location, packet)), c.occupant) << c.name;
        EXPECT_EQ(readBytes(copy), packetJsonText(packet).toUtf8()) << c.name;
        // The occupant and one copy, even after two saves.
        EXPECT_EQ(QDir(packetFolderOf(location)).entryList(QDir::Files).size(), 2) << c.name;
    }
}

// A file name may take 255 bytes, and the name of the temporary file is longer still.
TEST_F(PacketStoreTest, ALongLabelIsCutSoThatThePacketAndItsCopiesCanBeSaved) {
    // Nine characters repeated 40 times make 360, and 400 bytes in UTF-8 because é takes two.
    // Uncut, the label alone would exceed the limit of a file name.
    const QString label = QStringLiteral("Ledger é ").repeated(40);
    const SeedPacket first = testPacket(QStringLiteral("imported-1"), newer, label);
    const SeedPacket second = testPacket(QStringLiteral("imported-2"), newer, label);

    // Both packets share label, date and Id part, so the two saves compete for one shortened name
    // and one of them must take a copy name.
    const QStringList files =
        store.saveToLocations(first, {stick}) + store.saveToLocations(second, {stick});

    ASSERT_EQ(files.size(), 2);
    // The é and the spaces around it collapse into a single underscore between the two words.
    for (const QString& file : files)
        EXPECT_TRUE(QFileInfo(file).fileName().startsWith(QStringLiteral("seed_ledger_ledger_")));
    EXPECT_EQ(store.loadPacketsFrom({stick}).size(), 2);
    // Checks the longest case: a three-digit copy number plus what the temporary name adds must
    // still fit, or the save would fail before the rename.
    EXPECT_LE(packetFileName(second, 999).toUtf8().size() + maxTemporaryNameGrowth, 255);
}

// One failing location must not undo the others or harm what it already holds. The caller learns
// both counts and the last error through PartialSaveError.
TEST_F(PacketStoreTest, AFailingLocationGivesPartialSaveAndKeepsItsOldFile) {
    FaultyFileLayer files;
    PacketStore faultyStore(prefs, files);
    const QString first = location(QStringLiteral("first"));
    const SeedPacket old = testPacket(QStringLiteral("id"), newer);
    const SeedPacket updated = old;
    // The same copy in another layout: the save would replace it.
    writeBytes(packetFile(stick, old), packetJsonPretty(old).toUtf8());
    // Set for stick alone, so the save to first goes through and the result is partial rather than
    // failed.
    files.faultyFolders = {stick};

    try {
        faultyStore.saveToLocations(updated, {first, stick});
        FAIL() << "expected PartialSaveError";
    } catch (const PartialSaveError& error) {
        EXPECT_EQ(error.saved, 1);
        EXPECT_EQ(error.failed, 1);
        EXPECT_TRUE(error.lastError.contains(QStringLiteral("No space left on device")));
        EXPECT_EQ(QString::fromUtf8(error.what()),
                  QStringLiteral("Saved to 1 of 2 locations. ") + error.lastError);
    }

    EXPECT_EQ(readBytes(packetFile(first, updated)), packetJsonText(updated).toUtf8());
    // The old file still has its reformatted text, which shows that new content goes to a
    // temporary file first and that the packet's name is not touched until that write succeeds.
    EXPECT_EQ(readBytes(packetFile(stick, old)), packetJsonPretty(old).toUtf8());
    // The unfinished temporary file is still there at this point, so the load below also proves
    // that a leftover .tmp is not taken for a packet.
    EXPECT_TRUE(QFile::exists(packetFile(stick, old) + QStringLiteral(".tmp")));
    const QList<SeedPacket> fromStick = store.loadPacketsFrom({stick});
    ASSERT_EQ(fromStick.size(), 1);
    EXPECT_EQ(withoutRunTimeFields(fromStick[0]), old);
}

// Real folders that cannot exist: their parent is a regular file, which stops root too.
TEST_F(PacketStoreTest, NoWritableLocationGivesSaveFailed) {
    writeBytes(folder(QStringLiteral("plain-file")), "x");
    const QStringList paths = {folder(QStringLiteral("plain-file/a")),
                               folder(QStringLiteral("plain-file/b"))};
    try {
        store.saveToLocations(testPacket(QStringLiteral("id"), newer), paths);
        FAIL() << "expected SaveFailedError";
    } catch (const SaveFailedError& error) {
        const QString message = QString::fromUtf8(error.what());
        // With several failures the message carries the last one, here the one for paths[1].
        EXPECT_TRUE(message.startsWith(
            QStringLiteral("Failed to save seed to any storage location. Cannot write into ") +
            paths[1]))
            << message.toStdString();
    }
}

// The date "2025" lacks the month, day and time that a file name is built from. The caller gets
// the same SaveFailedError as for an unwritable location and needs no separate handling.
TEST_F(PacketStoreTest, APacketWithoutAFileNameIsAFailedSave) {
    EXPECT_THROW(
        store.saveToLocations(testPacket(QStringLiteral("id"), QStringLiteral("2025")), {stick}),
        SaveFailedError);
}

// Deletion covers the same folders as a scan, the selected ones and documents. Backups, other
// packets and copies in unselected locations stay.
TEST_F(PacketStoreTest, DeleteRemovesEveryFileWithTheIdInTheSearchPaths) {
    select({stick});
    const SeedPacket doomed = testPacket(QStringLiteral("doomed"), newer);
    const SeedPacket kept = testPacket(QStringLiteral("kept"), older);
    save(doomed, stick);
    save(kept, stick);
    // Deletion goes by content here: the file has to go although its name is not the one the store
    // would give it.
    const QString renamed = packetFolderOf(documents()) + QStringLiteral("/my copy.json");
    writeBytes(renamed, packetJsonText(doomed).toUtf8());
    const QString backup = packetFolderOf(stick) + QStringLiteral("/quillmark_backup_x.json");
    // The backup contains the doomed packet inside an array, so it is not a packet file itself and
    // must survive.
    writeBytes(backup, "[" + packetJsonText(doomed).toUtf8() + "]");
    const QString unselected = location(QStringLiteral("unselected"));
    save(doomed, unselected);

    EXPECT_TRUE(store.deletePacketEverywhere(doomed));

    EXPECT_FALSE(QFile::exists(packetFile(stick, doomed)));
    EXPECT_FALSE(QFile::exists(renamed));
    EXPECT_TRUE(QFile::exists(backup));
    EXPECT_TRUE(QFile::exists(packetFile(unselected, doomed)));
    EXPECT_TRUE(QFile::exists(packetFile(stick, kept)));
    // False also means that no file was found, so a second call does not report success.
    EXPECT_FALSE(store.deletePacketEverywhere(doomed)); // nothing left
}

// An Id alone must not decide what is deleted: the other seed under the same Id would be lost for
// good. A label edited by hand, on the other hand, does not save a copy of the chosen seed.
TEST_F(PacketStoreTest, DeleteRemovesOnlyTheChosenSeedsFiles) {
    select({stick});
    const SeedPacket chosen = testPacket(QStringLiteral("shared-id"), newer);
    const SeedPacket other = otherSeedWithId(chosen);
    save(chosen, stick);
    save(chosen, documents());
    const QString otherFile = packetFolderOf(stick) + QStringLiteral("/seed_other.json");
    writeBytes(otherFile, packetJsonText(other).toUtf8());
    store.saveToLocations(other, {documents()}); // the chosen seed holds its name: a copy name
    SeedPacket relabelled = chosen;              // a copy of the chosen seed whose label was edited
    relabelled.label = QStringLiteral("renamed by hand");
    const QString relabelledFile = packetFolderOf(stick) + QStringLiteral("/seed_relabelled.json");
    writeBytes(relabelledFile, packetJsonText(relabelled).toUtf8());

    EXPECT_TRUE(store.deletePacketEverywhere(chosen));

    EXPECT_FALSE(QFile::exists(packetFile(stick, chosen)));
    EXPECT_FALSE(QFile::exists(packetFile(documents(), chosen)));
    EXPECT_FALSE(QFile::exists(relabelledFile));
    const QList<SeedPacket> left = store.loadAllPackets();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(withoutRunTimeFields(left[0]), other);
    // The file written by hand in stick and the copy name that the save chose in documents.
    EXPECT_EQ(left[0].seedFiles.size(), 2);
    // The conflict is worked out from the files present at each scan, so it ends once the chosen
    // seed is gone.
    EXPECT_TRUE(left[0].conflictFiles.isEmpty());
}

// A refused file does not stop the deletion: the copy in documents goes although the one in stick
// stays. The result is true only if nothing was refused, so a partial deletion reads as false.
TEST_F(PacketStoreTest, DeleteWithOneRefusedFileReportsFailure) {
    select({stick});
    FaultyFileLayer files;
    files.faultyFolders = {packetFolderOf(stick)};
    const SeedPacket packet = testPacket(QStringLiteral("id"), newer);
    save(packet, stick);
    save(packet, documents());

    EXPECT_FALSE(PacketStore(prefs, files).deletePacketEverywhere(packet));
    EXPECT_FALSE(QFile::exists(packetFile(documents(), packet)));
    EXPECT_TRUE(QFile::exists(packetFile(stick, packet)));
}

// Sets up the older form of storage, a string list in the preferences with one JSON text per
// packet, plus the flag that marks its move into files as done.
class LegacyMigrationTest : public PacketStoreTest {
protected:
    void storeLegacy(const QStringList& entries) {
        prefs.setStringList(QStringLiteral("seed_packets"), entries);
    }
    // No value means that the key was removed, which differs from an empty list that is still
    // stored.
    std::optional<QStringList> legacy() const {
        return prefs.getStringList(QStringLiteral("seed_packets"));
    }
    // No value means that the flag was never written, so a pass is still due.
    std::optional<bool> migrated() const {
        return prefs.getBool(QStringLiteral("storage_migrated_v2"));
    }
    const SeedPacket packet = testPacket(QStringLiteral("legacy"), newer);
    // Cut off after the colon, so it cannot be parsed as JSON.
    const QString broken = QStringLiteral("{\"Salt\":");
};

// Loading sets off the migration by itself. Entries that can never become packets, broken text or
// an array such as [1], are dropped and do not hold back the flag; otherwise the pass would repeat
// at each load.
TEST_F(LegacyMigrationTest, MovesValidEntriesDropsBrokenOnesAndSetsTheFlag) {
    storeLegacy({packetJsonText(packet), broken, QStringLiteral("[1]")});

    EXPECT_EQ(ids(store.loadAllPackets()), QStringList{QStringLiteral("legacy")});
    EXPECT_TRUE(QFile::exists(packetFile(documents(), packet)));
    EXPECT_FALSE(legacy().has_value());
    EXPECT_EQ(migrated(), true);
}

// The entries share one label and have neither Id nor date, so their names can collide. Each must
// still get its own file, since an overwritten one would be lost together with the list.
TEST_F(LegacyMigrationTest, EntriesWithoutIdEachBecomeAFileOfTheirOwn) {
    QStringList entries;
    for (const char* ciphertext : {"b25l", "dHdv", "dGhyZWU="})
        entries.append(QStringLiteral(R"({"Salt":"c2FsdA==","Nonce":"bm9uY2U=","Tag":"dGFn",)"
                                      R"("Ciphertext":"%1","Label":"same"})")
                           .arg(QLatin1String(ciphertext)));
    storeLegacy(entries);

    QStringList ciphertexts;
    for (const SeedPacket& moved : store.loadAllPackets())
        ciphertexts.append(moved.ciphertext);

    // Sorted because the order of the entries is not under test; in the expected list G comes
    // before H.
    ciphertexts.sort();
    EXPECT_EQ(ciphertexts, QStringList({QStringLiteral("b25l"), QStringLiteral("dGhyZWU="),
                                        QStringLiteral("dHdv")}));
    EXPECT_EQ(countPacketFiles(documents()), 3);
    EXPECT_FALSE(legacy().has_value());
}

// The flag wins over the list: the entry is neither turned into a file nor removed from the
// preferences.
TEST_F(LegacyMigrationTest, ListIsNeverReadOnceTheFlagIsSet) {
    prefs.setBool(QStringLiteral("storage_migrated_v2"), true);
    storeLegacy({packetJsonText(packet)});

    EXPECT_TRUE(store.loadAllPackets().isEmpty());
    EXPECT_EQ(legacy(), QStringList{packetJsonText(packet)});
}

// An entry leaves the list once it is stored or known to be broken. While a valid one remains, the
// flag stays unset, or the next load would skip the list and the packet would never be moved.
TEST_F(LegacyMigrationTest, EntryNoLocationAcceptedSurvivesForALaterPass) {
    const SeedPacket other = testPacket(QStringLiteral("other"), older);
    writeBytes(folder(QStringLiteral("plain-file")), "x");
    // Cannot be created, as its parent is a regular file, so each save of this pass fails.
    select({folder(QStringLiteral("plain-file/stick"))});
    storeLegacy({packetJsonText(packet), broken, packetJsonText(other)});

    store.migrateLegacyPackets();
    // The broken entry is gone after the failed pass, and the valid ones keep their order.
    EXPECT_EQ(legacy(), QStringList({packetJsonText(packet), packetJsonText(other)}));
    EXPECT_FALSE(migrated().has_value());

    // With a writable location selected, the next load retries what is left, clears the list and
    // sets the flag.
    select({stick});
    EXPECT_EQ(ids(store.loadAllPackets()),
              QStringList({QStringLiteral("legacy"), QStringLiteral("other")}));
    EXPECT_FALSE(legacy().has_value());
    EXPECT_EQ(migrated(), true);
}

// A real 64 KiB file system filled up: the write of the replacement fails for lack of space.
class FullDiskTest : public PacketStoreTest {
protected:
    // Mounting needs privileges that many environments lack, in which case the test is skipped
    // instead of failed. The folder must exist before it can serve as a mount point.
    void SetUp() override {
        PacketStoreTest::SetUp();
        QDir().mkpath(small);
        if (::mount("tmpfs", QFile::encodeName(small).constData(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
        mounted = true;
    }
    // Runs after a skip as well, hence the check of mounted. MNT_DETACH takes the file system out
    // of the tree even if something still holds a file open on it, where a plain unmount would
    // report it busy.
    void TearDown() override {
        if (mounted)
            ::umount2(QFile::encodeName(small).constData(), MNT_DETACH);
    }
    // Writes until a chunk is refused or cut short; 64 KiB hold at most sixteen chunks of 4096
    // bytes. Unbuffered, so that each write reports what the disk took and not what a buffer
    // accepted.
    void fillDisk() {
        QFile filler(small + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray chunk(4096, 'x');
        while (filler.write(chunk) == chunk.size()) {
        }
    }

    QString small = location(QStringLiteral("small"));
    // Set after a successful mount and read by TearDown, so that nothing is unmounted that was
    // never mounted.
    bool mounted = false;
};

// Here the error comes from the kernel rather than from FaultyFileLayer. The old packet must be
// saved before fillDisk(), while there is still room for it.
TEST_F(FullDiskTest, ReplacementThatDoesNotFitLeavesTheOldFileWhole) {
    const SeedPacket old = testPacket(QStringLiteral("id"), newer);
    store.saveToLocations(old, {small});
    fillDisk();
    SeedPacket bigger = old; // the same seed in a text too long for the disk
    // 8192 characters add 8 KiB to the text, more than the filled disk has left.
    bigger.algorithm = QString(8192, QLatin1Char('A'));

    try {
        // Stick lies outside the small file system and takes the packet, which makes this a
        // partial save.
        store.saveToLocations(bigger, {stick, small});
        FAIL() << "expected PartialSaveError";
    } catch (const PartialSaveError& error) {
        EXPECT_EQ(error.saved, 1);
        EXPECT_TRUE(error.lastError.contains(QStringLiteral("No space left on device")))
            << error.what();
    }
    // The same lack of space, but with no other location that succeeded, so the error type
    // changes.
    EXPECT_THROW(store.saveToLocations(bigger, {small}), SaveFailedError);

    EXPECT_EQ(readBytes(packetFile(small, old)), packetJsonText(old).toUtf8());
    EXPECT_FALSE(QFile::exists(packetFile(small, old) + QStringLiteral(".tmp")));
    const QList<SeedPacket> fromSmall = store.loadPacketsFrom({small});
    ASSERT_EQ(fromSmall.size(), 1);
    EXPECT_EQ(withoutRunTimeFields(fromSmall[0]), old);
}

} // namespace

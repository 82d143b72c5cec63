// The storage screen, driven through the application library on real temporary folders, with
// fake pickers, a fake file drop and injected mount roots.
#include "storage_test_support.h"

#include "i18n/translate.h"
#include "lock/clock.h"
#include "platform/service_registry.h"
#include "platform/store_error.h"
#include "storage/packet_store.h"
#include "storage/packets_changed.h"
#include "storage/ui/export_card.h"
#include "storage/ui/import_zone.h"
#include "storage/ui/location_tile.h"
#include "storage/ui/storage_screen.h"
#include "storage/ui/summary_card.h"
#include "tests/fakes/fake_file_drop.h"
#include "tests/fakes/fake_file_picker.h"
#include "tests/fakes/fake_folder_opener.h"
#include "tests/fakes/fake_folder_picker.h"
#include "tests/fakes/manual_clock.h"
#include "tests/fakes/memory_clipboard.h"
#include "tests/fakes/qstring_printer.h"
#include "tests/sheet_photos/hostile_files.h"
#include "tests/support/qr_sheet_images.h"
#include "ui/badge.h"
#include "ui/floating_message.h"
#include "ui/icon_button.h"
#include "ui/icons.h"
#include "ui/notice_box.h"
#include "ui/screen_task.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QThreadPool>

#include <atomic>
#include <future>
#include <unistd.h>

namespace {

// The three time stamps fall from packetA to packetC. Tests that compare whole lists expect the
// packets back in this order, so a changed date can break them.
const SeedPacket packetA =
    testPacket(QStringLiteral("id-a"), QStringLiteral("2025-03-01T00:00:00.000001Z"), "alpha");
const SeedPacket packetB =
    testPacket(QStringLiteral("id-b"), QStringLiteral("2025-02-01T00:00:00.000001Z"), "beta");
const SeedPacket packetC =
    testPacket(QStringLiteral("id-c"), QStringLiteral("2025-01-01T00:00:00.000001Z"), "gamma");

// A shared pointer to a member that the fixture owns.
template <class Service, class Fake> std::shared_ptr<Service> borrowed(Fake& fake) {
    // The deleter does nothing, because the fake is a member of the fixture and must not be freed
    // through the pointer. The registry therefore has to let go of it before the fixture ends,
    // which TearDown() sees to.
    return std::shared_ptr<Service>(&fake, [](Service*) {});
}

// Registers the fakes as application services, then lets a test prepare folders and preferences
// before open() builds the real screen. The helpers look widgets up by object name on every call,
// so they reflect what the screen shows at that moment. They need an open screen, since they
// search through the screen pointer.
class StorageScreenTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        // Many expectations are literal English texts, so the language is fixed before a screen
        // exists.
        changeLanguage(prefs, QStringLiteral("en"));
        QDir().mkpath(documents());
        // Drops whatever an earlier test in this process may have registered.
        services().clear();
        services().add<PreferenceStore>(borrowed<PreferenceStore>(prefs));
        services().add<FilePicker>(borrowed<FilePicker>(filePicker));
        services().add<FolderPicker>(borrowed<FolderPicker>(folderPicker));
        services().add<FileDropTarget>(borrowed<FileDropTarget>(drop));
        services().add<FolderOpener>(borrowed<FolderOpener>(opener));
        services().add<Clipboard>(borrowed<Clipboard>(clipboard));
        // The application keeps a bare pointer to this member, so TearDown() must take it out
        // again before the fixture is destroyed.
        installAppClock(&clock);
        discovery.mountRoots = {folder(QStringLiteral("media"))};
        // Every folder under the fake root stands for a mounted medium.
        discovery.isMountPoint = [](const QString&) { return true; };
    }
    void TearDown() override {
        // The order matters. The screen goes first so that it starts no more work, then running
        // tasks finish while the clock and the services they may use still exist, and only then
        // are those removed.
        screen.reset();
        waitForScreenTasks();
        installAppClock(nullptr);
        services().clear();
    }

    // Shows the screen; `settle` waits until discovery and the first load are done.
    void open(bool settle = true) {
        // The discovery options are handed over here, so a test has to change them before it calls
        // open().
        screen = std::make_unique<StorageScreen>(discovery);
        screen->resize(900, 1200);
        screen->show();
        if (settle)
            waitUntilSettled();
    }
    // An ASSERT that fails in here ends only this helper, not the calling test, which goes on with
    // the failure recorded.
    void waitUntilSettled() {
        // Two things have to end: the refresh button is busy while discovery runs, and the count
        // line reads "..." until the first load has come in.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !refreshButton()->isBusy() && countLine() != QStringLiteral("..."); }));
        waitForScreenTasks();
        // Handles events still queued for this thread once the workers are done, so that their
        // results are visible to the caller.
        QCoreApplication::processEvents();
    }
    // Waits until the floating message reads `text`.
    bool waitForMessage(const QString& text) {
        // Returns as soon as the whole text matches; the 20 seconds are only an upper limit for
        // slow work. An older message with the same text matches at once, which is why some tests
        // delete the message between two steps.
        return QTest::qWaitFor([&] { return message() == text; }, 20000);
    }

    // A mounted volume with one file on it.
    QString mountVolume(const QString& name) {
        const QString path = folder(QStringLiteral("media/") + name);
        writeBytes(path + QStringLiteral("/photo.jpg"), "x");
        return path;
    }
    // Writes straight to the given location, whatever is ticked. A test that does this while the
    // screen is open raises packetsChanged() afterwards to make the screen load again.
    void store(const QList<SeedPacket>& packets, const QString& location) {
        for (const SeedPacket& packet : packets)
            PacketStore(prefs).saveToLocations(packet, {location});
    }
    QList<SeedPacket> storedPackets() {
        QList<SeedPacket> packets;
        // Loaded packets carry fields that are set at run time; these are taken off so that a
        // packet compares equal to the one it was stored from.
        for (const SeedPacket& packet : PacketStore(prefs).loadAllPackets())
            packets.append(withoutRunTimeFields(packet));
        return packets;
    }

    template <class Widget = QWidget> Widget* find(const QString& name) const {
        // Gives null when no child has both this name and this type, so callers can use it to ask
        // whether a widget exists yet.
        return screen->findChild<Widget*>(name);
    }
    IconButton* refreshButton() const { return find<IconButton>(QStringLiteral("storageRefresh")); }
    ImportZone* zone() const { return find<ImportZone>(QStringLiteral("importZone")); }
    // Tests rely on tiles following the order of the location list: defaults first, then volumes,
    // custom folders and missing selections.
    QList<LocationTile*> tiles() const { return screen->findChildren<LocationTile*>(); }
    QStringList tileNames() const {
        QStringList names;
        for (const LocationTile* tile : tiles())
            names.append(tile->accessibleName());
        return names;
    }
    QList<bool> ticks() const {
        QList<bool> result;
        for (const LocationTile* tile : tiles())
            result.append(tile->isTicked());
        return result;
    }
    QString countLine() const { return find<QLabel>(QStringLiteral("storageCountLine"))->text(); }
    FloatingMessage* floating() const {
        // Only direct children of the screen are searched. The result is null before the first
        // message and after a test deletes it, and message() then gives an empty text.
        return screen->findChild<FloatingMessage*>(QStringLiteral("floatingMessage"),
                                                   Qt::FindDirectChildrenOnly);
    }
    QString message() const { return floating() ? floating()->text() : QString(); }
    // Recognises an error by the icon label inside the message, not by its wording. A message must
    // be showing, because floating() is used here without a null check.
    bool messageIsError() const {
        for (const QLabel* label : floating()->findChildren<QLabel*>())
            if (label->text() == icons::text(icons::error))
                return true;
        return false;
    }
    void click(QWidget* widget) {
        ASSERT_TRUE(widget);
        // Clicks 8 pixels in from the top left corner, where QTest would otherwise pick the
        // centre. On a tile this spot toggles it.
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, 8));
    }
    // Builds the expected text from the same translation key as the application, with the number
    // filled in as n.
    static QString tr(const char* key, int n) {
        return translate(QString::fromLatin1(key), {{QStringLiteral("n"), QString::number(n)}});
    }
    // The two numbers can differ: codes counts the codes read from an image, seeds those that held
    // a packet.
    static QString codesRead(int codes, int seeds) {
        return translate(QStringLiteral("storage_import_codes_read"),
                         {{QStringLiteral("codes"), QString::number(codes)},
                          {QStringLiteral("seeds"), QString::number(seeds)}});
    }

    FakeFilePicker filePicker;
    FakeFolderPicker folderPicker;
    FakeFileDrop drop;
    FakeFolderOpener opener;
    MemoryClipboard clipboard;
    // Exports take their file stamp from this time: the backup names below contain
    // 20250201T090503, with the half second cut off and not rounded up.
    ManualClock clock{1'738'400'703'500}; // 2025-02-01 09:05:03.5 UTC
    DiscoveryOptions discovery;
    std::unique_ptr<StorageScreen> screen;
};

TEST_F(StorageScreenTest, FirstStartTicksTheDocumentsTileAndStoresItsPath) {
    // Without settling, the test sees the state before discovery has reported: a placeholder count
    // and a refresh button that cannot be pressed twice.
    open(false);
    EXPECT_EQ(countLine(), QStringLiteral("..."));
    EXPECT_TRUE(refreshButton()->isBusy());
    EXPECT_FALSE(refreshButton()->isEnabled());
    waitUntilSettled();

    EXPECT_EQ(tileNames(), QStringList({QStringLiteral("Documents"), QStringLiteral("Downloads")}));
    EXPECT_EQ(ticks(), QList<bool>({true, false}));
    // The screen writes the fallback down on first start, unlike selectedLocationPaths(), which
    // only returns it.
    EXPECT_EQ(storedSelectionPaths(prefs), QStringList{documents()});
    EXPECT_EQ(countLine(), QStringLiteral("0 seed in memory"));
    EXPECT_TRUE(refreshButton()->isEnabled());
}

// Zero takes the singular form, so the plural starts at two in each language listed here.
TEST(SeedCountLine, PluralFromTwoOnAndTheInMemoryWordInLowerCase) {
    const struct {
        const char* language;
        int count;
        const char* line;
    } cases[] = {
        {"en", 0, "0 seed in memory"},   {"en", 1, "1 seed in memory"},
        {"en", 2, "2 seeds in memory"},  {"en", 3, "3 seeds in memory"},
        {"fr", 3, "3 seeds en mémoire"}, {"es", 1, "1 seed en memoria"},
    };
    for (const auto& c : cases) {
        setLanguage(QString::fromLatin1(c.language));
        EXPECT_EQ(seedCountLine(c.count), QString::fromUtf8(c.line)) << c.language << c.count;
    }
    // The language is global and this test has no fixture to reset it, so it is put back by hand.
    setLanguage(QStringLiteral("en"));
}

TEST_F(StorageScreenTest, OneStoredSeedReadsWithoutThePluralAndFollowsPacketChanges) {
    store({packetA}, documents());
    open();
    EXPECT_EQ(countLine(), QStringLiteral("1 seed in memory"));
    // The badge is read out as the bare number, apart from the sentence in the count line.
    EXPECT_EQ(find<QWidget>(QStringLiteral("storageCountBadge"))->accessibleName(),
              QStringLiteral("1"));

    store({packetB}, documents()); // saved elsewhere, announced through the counter
    packetsChanged().increment();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return countLine() == QStringLiteral("2 seeds in memory"); }));
}

// One action gives every seed its missing copies; a seed whose copies carry another label is
// left for its page, and a location that cannot be written is named.
TEST_F(StorageScreenTest, RepairAllCopiesEverySeedWhereItIsMissingAndLeavesVersionsAlone) {
    const QString stick = mountVolume(QStringLiteral("STICK"));
    // Exists but is not selected in the first half, so it has no part in the counts until it is
    // removed and selected further down.
    const QString broken = folder(QStringLiteral("broken"));
    QDir().mkpath(broken);
    select({documents(), stick});
    store({packetA, packetB, packetC}, documents());
    // Same id as packetC but another label, so the stick holds a different version of that seed
    // and not a missing copy.
    SeedPacket relabelled = packetC;
    relabelled.label = QStringLiteral("gamma (old)");
    store({relabelled}, stick);
    open();
    auto* action = find<QPushButton>(QStringLiteral("storageRepairAll"));
    ASSERT_TRUE(action);
    ASSERT_TRUE(action->isVisible());
    // The stick lacks packetA and packetB, which makes two. The third seed is present there under
    // another label and is not counted.
    EXPECT_EQ(action->text(), tr("storage_repair_all_btn", 2)) << "the versioned seed waits";

    click(action);
    // Looked up again on each use, because the box does not exist until the action has finished.
    const auto result = [&] { return find<NoticeBox>(QStringLiteral("storageRepairResult")); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return result() != nullptr; }, 20000));
    waitUntilSettled();

    // Two lines: two seeds copied, and one left alone because its versions differ.
    EXPECT_EQ(result()->text(), tr("storage_repair_all_done", 2) + QLatin1Char('\n') +
                                    tr("storage_repair_all_versions", 1));
    // The copies are compared byte for byte with the text a normal save would hold, not merely
    // checked for existence.
    for (const SeedPacket& packet : {packetA, packetB})
        EXPECT_EQ(readBytes(packetFile(stick, packet)), packetJsonText(packet).toUtf8());
    // The label is part of what decides the file path, so packetC written by mistake would show up
    // as a second file beside the relabelled one.
    EXPECT_FALSE(QFile::exists(packetFile(stick, packetC)));
    EXPECT_EQ(readBytes(packetFile(stick, relabelled)), packetJsonText(relabelled).toUtf8());
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("storageRepairAll"))->isVisible())
        << "nothing left that the action may write";

    // A selected folder that is gone: never made again, and named.
    QDir(broken).removeRecursively();
    select({documents(), stick, broken});
    // The folder was removed and selected behind the screen's back, so the counter has to announce
    // it before the repair button comes into view again.
    packetsChanged().increment();
    waitUntilSettled();
    click(find<QPushButton>(QStringLiteral("storageRepairAll")));
    // The box of the first run may still be there, so the wait looks for the folder's name in the
    // text instead of for a box.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return result() && result()->text().contains(QStringLiteral("broken")); }, 20000));
    // packetA and packetB could not be copied to the missing folder; packetC is again left out
    // because of its two versions.
    EXPECT_TRUE(result()->text().contains(tr("storage_repair_all_failed", 2)))
        << result()->text().toStdString();
    EXPECT_FALSE(QDir(broken).exists());
}

TEST_F(StorageScreenTest, ExportNeedsPacketsAndATickedLocation) {
    open();
    // Documents is ticked at this point, so the missing packets alone cause the refusal.
    click(find(QStringLiteral("exportJson")));
    EXPECT_EQ(message(), QStringLiteral("No seeds to export"));
    EXPECT_TRUE(messageIsError());

    store({packetA}, documents());
    packetsChanged().increment();
    ASSERT_TRUE(QTest::qWaitFor([&] { return countLine() == QStringLiteral("1 seed in memory"); }));
    click(tiles().first()); // unticks the only ticked tile
    EXPECT_EQ(ticks(), QList<bool>({false, false}));
    // The user's empty choice is stored as an empty list, and the last expectation shows that new
    // packets nevertheless resolve to Documents.
    EXPECT_EQ(prefs.getStringList(QStringLiteral("storage_selected_paths")), QStringList());

    // Now a packet exists but no tile is ticked, the opposite case of the first click.
    click(find(QStringLiteral("exportLines")));
    EXPECT_EQ(message(), QStringLiteral("Select at least one location"));
    EXPECT_TRUE(messageIsError());
    // The refusal has to come before any file is written.
    EXPECT_EQ(QDir(packetFolderOf(documents())).entryList({QStringLiteral("quillmark_backup_*")}),
              QStringList());
    EXPECT_EQ(selectedLocationPaths(prefs), QStringList{documents()}); // new packets still land
}

TEST_F(StorageScreenTest, ExportThatNoLocationTookIsReportedAsAnError) {
    const QString notAFolder = folder(QStringLiteral("plain-file"));
    writeBytes(notAFolder, "x"); // no packet folder can be made under it
    // Listed as a custom folder and selected, so it becomes the third tile and the only ticked
    // one.
    prefs.setStringList(QStringLiteral("storage_custom_paths"), {notAFolder});
    select({notAFolder});
    // Documents is not ticked, yet the packet there is found, because the default folders are
    // searched as well. The export thus has something to write but nowhere to write it.
    store({packetA}, documents());
    open();
    EXPECT_EQ(ticks(), QList<bool>({false, false, true}));

    click(find(QStringLiteral("exportJson")));
    ASSERT_TRUE(waitForMessage(QStringLiteral("Export error\nNot saved to: plain-file. Check that "
                                              "this drive is connected and that its .quillmark "
                                              "folder is not a link.")));
    EXPECT_TRUE(messageIsError());
    // A failed export must leave the button usable for another try.
    EXPECT_TRUE(find(QStringLiteral("exportJson"))->isEnabled());
}

TEST_F(StorageScreenTest, RefreshCountsTheLocationsThatAppeared) {
    open();
    click(refreshButton());
    // The first refresh finds the same list as open() did, which gives the second one a known
    // starting point.
    ASSERT_TRUE(waitForMessage(QStringLiteral("No new location detected")));
    EXPECT_FALSE(messageIsError());

    const QString stick = mountVolume(QStringLiteral("STICK"));
    click(refreshButton());
    ASSERT_TRUE(waitForMessage(tr("storage_refresh_new", 1)));
    // The key lookup above would also match if the translation itself changed; this line pins the
    // English wording.
    EXPECT_EQ(message(), QStringLiteral("1 new location(s) detected"));
    EXPECT_EQ(tileNames().last(), QStringLiteral("STICK"));
    // A new volume is listed but not ticked: finding a drive does not select it.
    EXPECT_EQ(ticks(), QList<bool>({true, false, false}));
    EXPECT_EQ(tiles().last()->path(), stick);
}

TEST_F(StorageScreenTest, AnUnpluggedVolumeKeepsItsTickAsNotConnectedUntilTheUserUnticksIt) {
    const QString stick = mountVolume(QStringLiteral("STICK"));
    const QStringList listed{QStringLiteral("Documents"), QStringLiteral("Downloads"),
                             QStringLiteral("STICK")};
    select({stick});
    open();
    EXPECT_EQ(ticks(), QList<bool>({false, false, true}));

    // Removing the folder stands for pulling the stick out, since the fake check reports every
    // path as mounted.
    QDir(stick).removeRecursively();
    click(refreshButton());
    // An entry that has lost its drive is still listed but does not count as new.
    ASSERT_TRUE(waitForMessage(QStringLiteral("No new location detected")));
    EXPECT_EQ(tileNames(), listed);
    EXPECT_EQ(ticks(), QList<bool>({false, false, true}));
    // Fetched after the refresh, so the checks look at the tile as it is shown now.
    const LocationTile* absent = tiles().last();
    EXPECT_FALSE(absent->isConnected());
    const auto* pill = absent->findChild<Badge*>(QStringLiteral("locationNotConnected"));
    ASSERT_TRUE(pill);
    EXPECT_TRUE(pill->isVisibleTo(absent));
    EXPECT_EQ(pill->text(), QStringLiteral("Not connected"));
    // The state comes before the path, so a screen reader says first that the drive is away.
    EXPECT_EQ(absent->accessibleDescription(), QStringLiteral("Not connected, ") + stick);
    EXPECT_EQ(storedSelectionPaths(prefs), QStringList{stick});

    // Plugged in again: found as new, and ticked all along.
    mountVolume(QStringLiteral("STICK"));
    click(refreshButton());
    // The path was listed the whole time, so "new" is judged by connected locations and not by
    // listed ones.
    ASSERT_TRUE(waitForMessage(tr("storage_refresh_new", 1)));
    EXPECT_TRUE(tiles().last()->isConnected());
    EXPECT_FALSE(tiles()
                     .last()
                     ->findChild<Badge*>(QStringLiteral("locationNotConnected"))
                     ->isVisibleTo(tiles().last()));
    EXPECT_EQ(ticks(), QList<bool>({false, false, true}));

    // Only the user's untick takes it out of the selection; away and unticked, it is not listed.
    QDir(stick).removeRecursively();
    // After this refresh the stick is still listed, as not connected, because it is still ticked.
    click(refreshButton());
    waitUntilSettled();
    click(tiles().last());
    EXPECT_EQ(ticks(), QList<bool>({false, false, false}));
    EXPECT_TRUE(storedSelectionPaths(prefs).isEmpty());
    click(refreshButton());
    waitUntilSettled();
    // With its tick gone nothing keeps the absent drive in the list, so the next refresh leaves
    // only the two defaults.
    EXPECT_EQ(tileNames(), listed.mid(0, 2));
}

// A stick whose .quillmark links to the internal disk would take saves there; its tile says so
// instead of passing for a drive that holds copies.
TEST_F(StorageScreenTest, AVolumeWhosePacketFolderIsALinkShowsAsUnsafe) {
    const QString stick = mountVolume(QStringLiteral("STICK"));
    // Saving a packet creates the packet folder in Documents, which gives the link below a real
    // target.
    store({packetA}, documents());
    ASSERT_EQ(::symlink(QFile::encodeName(packetFolderOf(documents())).constData(),
                        QFile::encodeName(packetFolderOf(stick)).constData()),
              0);
    open();

    const LocationTile* linked = tiles().last();
    EXPECT_EQ(linked->path(), stick);
    EXPECT_TRUE(linked->isUnsafe());
    // One badge serves both states and keeps its object name; only its text tells a linked folder
    // from an absent drive.
    const auto* pill = linked->findChild<Badge*>(QStringLiteral("locationNotConnected"));
    ASSERT_TRUE(pill);
    EXPECT_TRUE(pill->isVisibleTo(linked));
    EXPECT_EQ(pill->text(), QStringLiteral("Linked folder: never written"));
    EXPECT_EQ(linked->accessibleDescription(),
              QStringLiteral("Linked folder: never written, ") + stick);
    // Documents holds the real folder behind the link and must not be marked along with the stick.
    EXPECT_FALSE(tiles().first()->isUnsafe());
}

TEST_F(StorageScreenTest, TickingAVolumeThatHoldsSeedsSaysHowManyWereFound) {
    const QString stick = mountVolume(QStringLiteral("STICK"));
    store({packetA, packetB, packetC}, stick);
    open();
    EXPECT_EQ(countLine(), QStringLiteral("0 seed in memory")); // volume not ticked, not searched

    // Toggles from the keyboard, which needs the focus first; other tests cover the mouse.
    tiles().last()->setFocus();
    QTest::keyClick(tiles().last(), Qt::Key_Space);
    EXPECT_TRUE(waitForMessage(QStringLiteral("3 seed(s) found"))); // counted on a worker
    EXPECT_EQ(storedSelectionPaths(prefs), QStringList({documents(), stick}));
    // Ticking also brings the volume into the search, so the count line follows with the three
    // seeds after the message.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return countLine() == QStringLiteral("3 seeds in memory"); }));
}

TEST_F(StorageScreenTest, AddedFolderIsListedTickedAndStored) {
    open();
    const QString chosen = folder(QStringLiteral("vault"));
    folderPicker.nextAnswer = chosen;
    click(find(QStringLiteral("addFolder")));
    EXPECT_EQ(tileNames().last(), QStringLiteral("vault"));
    // The new tile comes last and is ticked at once, while the tick on Documents stays.
    EXPECT_EQ(ticks(), QList<bool>({true, false, true}));
    EXPECT_EQ(storedSelectionPaths(prefs), QStringList({documents(), chosen}));
    EXPECT_EQ(prefs.getStringList(QStringLiteral("storage_custom_paths")), QStringList{chosen});
}

TEST_F(StorageScreenTest, ASelectionThatCannotBeStoredIsReported) {
    // Only writing a list fails. Reading and the other setters keep working, so the screen can
    // start and fails just when it stores the selection.
    class FailingStore : public MemoryPreferenceStore {
    public:
        void setStringList(const QString&, const QStringList&) override {
            throw StoreError("disk full");
        }
    };
    // Takes the place of the store registered in SetUp() and has to be in before open(), which
    // already tries to save the first selection.
    services().add<PreferenceStore>(std::make_shared<FailingStore>());
    open();
    EXPECT_EQ(message(), errorLine(QStringLiteral("disk full")));
    EXPECT_TRUE(messageIsError());

    // The second error has the same text, so the first message is removed to prove that the click
    // brings up its own.
    delete floating();
    click(tiles().last());
    EXPECT_EQ(message(), errorLine(QStringLiteral("disk full")));
    // The tick stays on although saving failed: the screen shows what the user chose and the
    // message tells that it was not kept.
    EXPECT_EQ(ticks(), QList<bool>({true, true}));
}

TEST_F(StorageScreenTest, OpenFolderFallsBackToCopyingThePath) {
    open();
    opener.canStart = false;
    click(tiles().first()->openButton());
    // Nothing has been saved yet, so there is no packet folder and Documents itself is opened.
    EXPECT_EQ(opener.opened, QStringList{documents()});
    EXPECT_EQ(clipboard.text, documents());
    EXPECT_EQ(message(), QStringLiteral("Path copied : ") + documents());
    EXPECT_EQ(ticks(), QList<bool>({true, false})); // the button does not toggle its tile
}

TEST_F(StorageScreenTest, ImportedBackupSkipsTheSeedAlreadyStored) {
    store({packetA}, documents());
    const QString backup = folder(QStringLiteral("backup.json"));
    // The backup holds the stored packet and two new ones, so the import must report two added and
    // one skipped.
    writeBytes(backup, backupContent({packetA, packetB, packetC}, BackupFormat::array));
    open();

    filePicker.nextAnswer = backup;
    click(zone());
    EXPECT_EQ(filePicker.titles, QStringList{QStringLiteral("Import")});
    // The dialog is expected to start in the Documents folder.
    EXPECT_EQ(filePicker.startFolders, QStringList{documents()});
    ASSERT_TRUE(waitForMessage(
        QStringLiteral("2 seed(s) imported successfully\n1 seed(s) already present, skipped")));
    EXPECT_FALSE(messageIsError());
    EXPECT_FALSE(zone()->isImporting());
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return countLine() == QStringLiteral("3 seeds in memory"); }));
}

TEST_F(StorageScreenTest, PickerProblemsAreReported) {
    open();
    // A cancelled dialog is not an error: the zone stays idle and no message appears.
    filePicker.nextAnswer.reset(); // cancelled
    zone()->setFocus();
    QTest::keyClick(zone(), Qt::Key_Return);
    EXPECT_EQ(filePicker.titles.size(), 1);
    EXPECT_FALSE(zone()->isImporting());
    EXPECT_EQ(message(), QString());

    const QString notPackets = folder(QStringLiteral("notes.txt"));
    // The text is valid JSON but holds no packet, which gives the plain message without any
    // detail.
    writeBytes(notPackets, "42");
    filePicker.nextAnswer = notPackets;
    QTest::keyClick(zone(), Qt::Key_Return);
    ASSERT_TRUE(waitForMessage(QStringLiteral("Import error")));
    EXPECT_TRUE(messageIsError());

    filePicker.nextAnswer = folder(QStringLiteral("gone.json"));
    QTest::keyClick(zone(), Qt::Key_Return);
    // Waits for the colon, which the earlier "Import error" lacks, so the old message cannot
    // satisfy it. The rest of the text describes the failed read and is not compared.
    ASSERT_TRUE(QTest::qWaitFor([&] { return message().startsWith("Import error: "); }));
    EXPECT_TRUE(messageIsError());
}

TEST_F(StorageScreenTest, DragHighlightsTheZoneAndADropImportsOnlyTheFirstFile) {
    const QString first = folder(QStringLiteral("first.json"));
    const QString second = folder(QStringLiteral("second.json"));
    writeBytes(first, packetJsonText(packetA).toUtf8());
    writeBytes(second, packetJsonText(packetB).toUtf8());
    open();
    ASSERT_TRUE(drop.watching());

    drop.hover(true);
    EXPECT_TRUE(zone()->isDraggingOver());
    EXPECT_EQ(zone()->title(), QStringLiteral("Drop the file here"));
    drop.hover(false);
    EXPECT_EQ(zone()->title(), QStringLiteral("Import a file"));

    // Hovers again, because a drop has to clear the highlight by itself, without a separate leave
    // event.
    drop.hover(true);
    drop.drop({first, second});
    EXPECT_FALSE(zone()->isDraggingOver());
    // The drop returns before the import is finished, so the zone is already busy here while the
    // result is still to come.
    EXPECT_TRUE(zone()->isImporting());
    ASSERT_TRUE(waitForMessage(tr("storage_imported_ok", 1)));
    EXPECT_EQ(storedPackets(), QList<SeedPacket>{packetA});

    drop.drop({folder(QStringLiteral("Documents"))}); // a folder: nothing at all
    // An import started by mistake would have ended by now, so the unchanged list below is a real
    // result and not just an early look.
    waitForScreenTasks();
    QCoreApplication::processEvents();
    EXPECT_FALSE(zone()->isImporting());
    EXPECT_EQ(storedPackets(), QList<SeedPacket>{packetA});
}

// A user who lost every file puts the seeds back from the photo of a sheet: each packet found
// goes in under the rules of a backup file, and a photo without one says what helps.
TEST_F(StorageScreenTest, PhotosOfSheetsImportTheirPacketsAsABackupDoes) {
    // One of the two packets in the first photo is already stored, so that case has to report a
    // duplicate as well.
    store({packetA}, documents());
    const struct {
        const char* name;
        QStringList qrTexts;
        QString message;
        bool isError;
        QList<SeedPacket> stored;
    } cases[] = {
        {"two_sheets.png",
         {packetJsonText(packetA), packetJsonText(packetB)},
         tr("storage_imported_ok", 1) + QLatin1Char('\n') + codesRead(2, 2) + QLatin1Char('\n') +
             tr("storage_duplicate", 1),
         false,
         {packetA, packetB}},
        {"blank.png",
         {},
         translate(QStringLiteral("storage_import_error")) + QLatin1Char('\n') +
             translate(QStringLiteral("scan_nothing_found")),
         true,
         {packetA, packetB}},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString photo = folder(QLatin1String(c.name));
        // An empty list of texts gives a page without codes, as used by the second case.
        writeBytes(photo, qrPagePng(c.qrTexts));
        drop.drop({photo});
        ASSERT_TRUE(waitForMessage(c.message)) << message().toStdString();
        EXPECT_EQ(messageIsError(), c.isError);
        // The cases share one store and run in order, so the blank page expects the two packets
        // that the case before it left behind.
        EXPECT_EQ(storedPackets(), c.stored);
        // Without this the next case could match a message left over from this one.
        delete floating();
    }

    // The pick is cancelled at once; it serves only to make the zone hand its filters to the fake
    // picker.
    filePicker.nextAnswer.reset();
    click(zone());
    ASSERT_EQ(filePicker.filters.size(), 1);
    for (const char* pattern : {"*.json", "*.qmv1", "*.png", "*.jpg", "*.pdf"})
        EXPECT_TRUE(filePicker.filters.front().front().contains(QLatin1String(pattern))) << pattern;
}

// A photo of many sheets puts every seed back, and the summary says how many codes it read, so
// that a user who laid out more sheets than that knows that some were missed.
TEST_F(StorageScreenTest, APhotoOfManySheetsImportsEverySeedAndCountsTheCodesRead) {
    const QList<SeedPacket> sheets = sheetPackets(9);
    // The first code is readable but holds no packet. It has to raise the number of codes without
    // being imported or making the import fail.
    QStringList codes{QStringLiteral("https://example.org/wallet")};
    for (const SeedPacket& packet : sheets)
        codes.append(packetJsonText(packet));
    const QString photo = folder(QStringLiteral("nine_sheets.png"));
    writeBytes(photo, qrGridPng(codes));
    open();

    drop.drop({photo});

    // Nine packets plus the foreign code: ten codes read, nine seeds imported, and no line about
    // duplicates.
    ASSERT_TRUE(waitForMessage(tr("storage_imported_ok", 9) + QLatin1Char('\n') + codesRead(10, 9)))
        << message().toStdString();
    EXPECT_EQ(storedPackets().size(), sheets.size());
}

// A PDF of nested forms keeps the decoder busy far past its wall-clock limit: Cancel ends it,
// the zone is ready again and no error shows.
TEST_F(StorageScreenTest, CancelEndsTheReadingOfAPhotoBeingImported) {
    open();
    const QString pdf = folder(QStringLiteral("forms.pdf"));
    writeBytes(pdf, pdfOfNestedForms(9, 10));
    drop.drop({pdf});
    // Makes sure the import is really running before it is cancelled; otherwise the checks below
    // would pass without testing anything.
    ASSERT_TRUE(zone()->isImporting());
    click(find(QStringLiteral("importCancel")));
    // This returns only when the reading task has ended, so the cancel has to reach the decoder
    // and not just reset the zone.
    waitForScreenTasks();
    QCoreApplication::processEvents();
    EXPECT_FALSE(zone()->isImporting());
    EXPECT_EQ(message(), QString());
    EXPECT_TRUE(storedPackets().isEmpty());
}

TEST_F(StorageScreenTest, ExportedBackupsImportBackIntoAnEmptyLocation) {
    const QList<SeedPacket> packets{packetA, packetB, packetC};
    store(packets, documents());
    open();
    for (const char* button : {"exportJson", "exportLines"}) {
        click(find(QString::fromLatin1(button)));
        ASSERT_TRUE(waitForMessage(QStringLiteral("3 seed(s) exported successfully"))) << button;
        // Both exports report the same text, so the first message must go before the second export
        // is awaited.
        delete floating();
    }

    QStringList backups;
    for (const char* name :
         {"quillmark_backup_20250201T090503.json", "quillmark_backup_20250201T090503.qmv1"}) {
        // The backups are written into the packet folder, which the next loop deletes, so they are
        // moved out of it first.
        backups.append(folder(QLatin1String(name)));
        ASSERT_TRUE(QFile::rename(
            packetFolderOf(documents()) + QLatin1Char('/') + QLatin1String(name), backups.last()))
            << name;
    }
    for (const QString& backup : backups) {
        QDir(packetFolderOf(documents())).removeRecursively();
        // The files were removed without the screen knowing; raising the counter makes it load
        // again, and the wait confirms that each import starts from nothing.
        packetsChanged().increment();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return countLine() == QStringLiteral("0 seed in memory"); }));

        drop.drop({backup});
        ASSERT_TRUE(waitForMessage(tr("storage_imported_ok", 3))) << backup.toStdString();
        // The packets must survive the round trip in full and in order, for the array file as well
        // as for the line file.
        EXPECT_EQ(storedPackets(), packets) << backup.toStdString();
        delete floating();
    }
}

TEST_F(StorageScreenTest, AVolumeThatDoesNotAnswerIsLeftOutWhileTheScreenStaysUsable) {
    const QString hung = mountVolume(QStringLiteral("HUNG"));
    const QString stick = mountVolume(QStringLiteral("STICK"));
    auto release = std::make_shared<std::promise<void>>();
    std::shared_future<void> released = release->get_future().share();
    // Written by the probe and read by the test thread, so it is atomic. It is held by shared
    // pointer because the blocked probe may outlive this scope.
    auto hungProbed = std::make_shared<std::atomic<bool>>(false);
    // Long enough to look at the busy state while the probe hangs, short enough to keep the test
    // quick.
    discovery.probeLimit = std::chrono::milliseconds(300); // 2 s in the application
    // The captures are copies, since a blocked probe still uses them after discovery has given up
    // on it.
    discovery.volumeHasEntries = [hung, released, hungProbed](const QString& folder) {
        if (folder == hung) {
            *hungProbed = true;
            released.wait(); // a dead mount: answers only after the test ends
        }
        return true;
    };

    open(false);
    // From here on the probe is known to be blocked, so the checks below really run during
    // discovery.
    ASSERT_TRUE(QTest::qWaitFor([&] { return hungProbed->load(); }));
    EXPECT_TRUE(refreshButton()->isBusy());
    EXPECT_TRUE(find(QStringLiteral("locationsSpinner"))->isVisible());
    click(find(QStringLiteral("exportJson"))); // the screen answers while the probe hangs
    EXPECT_EQ(message(), QStringLiteral("No seeds to export"));

    // Settles although the volume has still not answered, because discovery stops waiting for it
    // once the limit is reached.
    waitUntilSettled();
    // HUNG is missing altogether because it is not ticked; a ticked drive would stay in the list
    // as not connected.
    EXPECT_EQ(tileNames(), QStringList({QStringLiteral("Documents"), QStringLiteral("Downloads"),
                                        QStringLiteral("STICK")}));
    EXPECT_EQ(tiles().last()->path(), stick);

    // A screen closed while discovery hangs drops the late answer.
    click(refreshButton());
    screen.reset();
    // The second discovery gives up on the volume like the first, so this ends even though the
    // probe is still blocked. Processing events then gives any late result the chance to reach the
    // closed screen.
    waitForScreenTasks();
    QCoreApplication::processEvents();
    // Frees the probes that are still blocked, so their threads can end.
    release->set_value();
}

TEST_F(StorageScreenTest, ControlsHaveNamesAndFollowTheLanguage) {
    open();
    EXPECT_EQ(refreshButton()->accessibleName(), QStringLiteral("Refresh drives"));
    EXPECT_EQ(tiles().first()->openButton()->accessibleName(), QStringLiteral("Open folder"));
    EXPECT_EQ(zone()->accessibleName(), QStringLiteral("Import a file"));
    EXPECT_EQ(find(QStringLiteral("exportJson"))->accessibleName(),
              QStringLiteral("JSON (readable) .json"));
    EXPECT_EQ(find(QStringLiteral("exportLines"))->accessibleName(),
              QStringLiteral("Compact (1 line/seed) .qmv1"));

    // The screen stays open, so its texts have to change in place: the names of controls, the
    // count line and the title of the import zone.
    changeLanguage(prefs, QStringLiteral("fr"));
    EXPECT_EQ(refreshButton()->accessibleName(), QStringLiteral("Actualiser les lecteurs"));
    EXPECT_EQ(countLine(), QStringLiteral("0 seed en mémoire"));
    EXPECT_EQ(zone()->title(), QStringLiteral("Importer un fichier"));
    // Puts the language back, because it applies to more than this one screen.
    changeLanguage(prefs, QStringLiteral("en"));
}

TEST_F(StorageScreenTest, TheSummaryCountsSeedsNotIdenticalInEverySelectedLocation) {
    const QString stick = mountVolume(QStringLiteral("STICK"));
    store({packetA, packetB}, documents());
    // packetB is left out on the stick, which makes it the one seed that is not the same
    // everywhere.
    store({packetA}, stick);
    open();
    auto* copies = find<QLabel>(QStringLiteral("storageCopiesLine"));
    // The label exists from the start but is hidden while there is nothing to report, so it can be
    // looked up before the change.
    EXPECT_FALSE(copies->isVisible()) << "one selected location, every seed in it";

    tiles().last()->setFocus();
    // Ticking the stick makes it a selected location, and only selected ones are compared.
    QTest::keyClick(tiles().last(), Qt::Key_Space);

    ASSERT_TRUE(QTest::qWaitFor([&] { return copies->isVisible(); }));
    // packetA is identical in both places and does not count; packetB has no copy on the stick,
    // which gives one.
    EXPECT_EQ(copies->text(),
              QStringLiteral("1 seed(s) missing or different in a selected location"));
    // The warning also has to reach screen readers, as the last part of the summary card's own
    // name.
    EXPECT_TRUE(
        find<QWidget>(QStringLiteral("storageSummary"))->accessibleName().endsWith(copies->text()));
}

} // namespace

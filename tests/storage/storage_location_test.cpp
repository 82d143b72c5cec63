/*
 * Checks how storage locations are named, resolved, judged, discovered, selected and opened, using
 * folders made on disk. The tests prepare preference keys and folders, call the function under
 * test, then compare the returned lists with what was stored. Discovery tests pass in fake mount
 * roots and a fake mount check, and get back a LocationSet whose selection holds indexes into its
 * locations; selection tests start from such a set built by hand. packetsChanged() is read as a
 * running counter, so tests compare it with a value taken beforehand and not with zero.
 */
#include "storage_test_support.h"

#include "i18n/translate.h"
#include "settings/memory_preferences.h"
#include "storage/location_discovery.h"
#include "storage/location_opener.h"
#include "storage/location_selection.h"
#include "storage/packets_changed.h"
#include "tests/fakes/fake_folder_opener.h"
#include "tests/fakes/fake_folder_picker.h"
#include "tests/fakes/memory_clipboard.h"

#include <QFileInfo>

#include <future>
#include <unistd.h>

namespace {

// The name is the last part of the path, with both slash and backslash as separators:
// "C:\Users\me\Vault" gives "Vault". Blanks around the path and a closing separator are dropped
// and a drive letter becomes upper case, so " e: " gives "E:". A bare "/" has no last part and
// stays as it is.
TEST(LocationDisplayName, ShortNames) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"", ""},
        {"/media/me/BACKUP", "BACKUP"},
        {"/home/me/Seeds/", "Seeds"},
        {"E:\\", "E:"},
        {" e: ", "E:"},
        {"C:\\Users\\me\\Vault", "Vault"},
        {"/", "/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(locationDisplayName(QString::fromUtf8(c.path)), QString::fromUtf8(c.name))
            << c.path;
}

// Adds nothing to StorageTest; the name only groups the tests of the path functions.
class LocationPathsTest : public StorageTest {};

TEST_F(LocationPathsTest, SelectionFallsBackToDocumentsAndSearchAddsDefaults) {
    EXPECT_EQ(selectedLocationPaths(prefs), QStringList{documents()});
    EXPECT_EQ(packetSearchPaths(prefs), QStringList({documents(), downloads()}));
    // The two calls above return Documents as a fallback without writing it, so the stored
    // selection is still empty here.
    EXPECT_TRUE(storedSelectionPaths(prefs).isEmpty());

    const QString volume = folder(QStringLiteral("stick"));
    select({volume, downloads()});
    EXPECT_EQ(selectedLocationPaths(prefs), QStringList({volume, downloads()}));
    // The selection comes first in its stored order, then the defaults it lacks. Downloads is
    // already selected, so only Documents is appended.
    EXPECT_EQ(packetSearchPaths(prefs), QStringList({volume, downloads(), documents()}));
}

TEST_F(LocationPathsTest, ACopyOfThePreferencesResolvesTheSamePathsAndKeepsItsWrites) {
    const QString volume = folder(QStringLiteral("stick"));
    select({volume});
    prefs.setBool(QStringLiteral("storage_migrated_v2"), true);
    prefs.setInt(QStringLiteral("auto_lock_timeout_sec"), 60);
    prefs.setString(QStringLiteral("app_locale"), QStringLiteral("es"));

    MemoryPreferences copy(prefs);
    // Search paths are worked out from the stored keys, so equal results show that the selection
    // was copied along with the plain values.
    EXPECT_EQ(packetSearchPaths(copy), packetSearchPaths(prefs));
    EXPECT_EQ(copy.getBool(QStringLiteral("storage_migrated_v2")), true);
    EXPECT_EQ(copy.getInt(QStringLiteral("auto_lock_timeout_sec")), 60);
    EXPECT_EQ(copy.getString(QStringLiteral("app_locale")), QStringLiteral("es"));

    // Emptying the list in the copy must leave the original alone. If both shared one map, the
    // volume would be gone from prefs too.
    copy.setStringList(QStringLiteral("storage_selected_paths"), {});
    EXPECT_EQ(storedSelectionPaths(prefs), QStringList{volume});
}

TEST_F(LocationPathsTest, DownloadsEqualToDocumentsIsOneDefault) {
    // Both default folders now resolve to one path; listing it twice would have the same folder
    // searched twice.
    setDownloadsFolder(documents());
    EXPECT_EQ(defaultFolders(), QStringList{documents()});
}

// A counted entry starts with "seed_", ends in ".json" and is a file. Of the six files below, the
// .tmp and .txt names fail on the ending and the backup fails on the prefix, which leaves three.
TEST_F(LocationPathsTest, CountPacketFilesCountsOnlySeedJsonFiles) {
    const QString location = folder(QStringLiteral("loc"));
    EXPECT_EQ(countPacketFiles(location), 0); // no packet folder yet
    for (const char* name : {"seed_a.json", "seed_b.json", "seed_c.json", "seed_d.json.tmp",
                             "quillmark_backup_x.json", "seed_e.txt"})
        writeBytes(packetFolderOf(location) + QLatin1Char('/') + QLatin1String(name), "{}");
    // This folder's name passes both name checks, so only the check for a regular file keeps the
    // count at 3 instead of 4.
    QDir().mkpath(packetFolderOf(location) + QStringLiteral("/seed_folder.json"));
    EXPECT_EQ(countPacketFiles(location), 3);
}

// A folder under a removable-media root is a medium only while something is mounted on it: once
// the stick is gone it is a plain folder of the internal disk.
TEST_F(LocationPathsTest, ALocationIsPresentAbsentOrUnsafe) {
    const QString media = folder(QStringLiteral("media"));
    const QString mounted = media + QStringLiteral("/STICK");
    const QString unmounted = media + QStringLiteral("/OLD");
    // Only the exact path of STICK counts as mounted. The row for its "backups" subfolder
    // therefore passes only if the rules look at the volume above a path and not just at the path
    // itself.
    const LocationRules rules{{media}, [mounted](const QString& f) { return f == mounted; }};
    for (const QString& path : {mounted + QStringLiteral("/backups"), unmounted, folder("plain"),
                                folder("linked"), folder("file-inside")})
        QDir().mkpath(path);
    // The packet folder becomes a link to another folder. The call has to succeed, because without
    // the link "linked" would be an ordinary present folder and its row would test nothing.
    ASSERT_EQ(::symlink(QFile::encodeName(folder("plain")).constData(),
                        QFile::encodeName(packetFolderOf(folder("linked"))).constData()),
              0);
    // A regular file now stands where the packet folder belongs, the second way for a location to
    // be unsafe.
    writeBytes(packetFolderOf(folder("file-inside")), "x");
    const struct {
        QString path;
        LocationState state;
    } cases[] = {
        {mounted, LocationState::present},
        {mounted + QStringLiteral("/backups"), LocationState::present},
        {unmounted, LocationState::absent},
        {media + QStringLiteral("/NEVER"), LocationState::absent},
        {folder("plain"), LocationState::present},
        {folder("removed"), LocationState::absent},
        {documents(), LocationState::present}, // a fresh profile: the first save makes it
        {folder("linked"), LocationState::unsafe},
        {folder("file-inside"), LocationState::unsafe},
    };
    // The path is printed with a failure, since the rows share one expectation and could not be
    // told apart otherwise.
    for (const auto& c : cases)
        EXPECT_EQ(locationState(c.path, rules), c.state) << c.path.toStdString();
    // These two calls use the real mount check instead of the lambda above; on Linux /proc is a
    // file system of its own.
    EXPECT_TRUE(isMountPoint(QStringLiteral("/proc")));
    EXPECT_FALSE(isMountPoint(folder("plain")));
    // Documents was reported present although it does not exist, and asking for its state must not
    // create it.
    EXPECT_FALSE(QFileInfo::exists(documents()));
}

// Gives discovery a media folder inside the test's own tree as its mount root, so real drives of
// the machine stay out of the results. Tests change options before they call discoverLocations().
class DiscoveryTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        QDir().mkpath(documents());
        options.mountRoots = {folder(QStringLiteral("media"))};
        // Every folder under the fake root stands for a mounted medium, unless a test says not.
        options.isMountPoint = [](const QString&) { return true; };
    }
    // A mounted volume with one file on it, or empty.
    QString mountVolume(const QString& name, bool withContent = true) {
        const QString path = folder(QStringLiteral("media/") + name);
        QDir().mkpath(path);
        // A volume without entries is left out of the list, so a test that wants its volume found
        // needs this file.
        if (withContent)
            writeBytes(path + QStringLiteral("/photo.jpg"), "x");
        return path;
    }
    QStringList paths(const LocationSet& set) const {
        QStringList result;
        for (const StorageLocation& location : set.locations)
            result.append(location.path);
        return result;
    }

    DiscoveryOptions options;
};

TEST_F(DiscoveryTest, ListsDefaultsVolumesAndCustomFoldersOnce) {
    const QString stick = mountVolume(QStringLiteral("STICK"));
    mountVolume(QStringLiteral("EMPTY"), false);
    const QString custom = folder(QStringLiteral("custom/"));
    QDir().mkpath(custom);
    const QString gone = folder(QStringLiteral("gone"));
    // Documents and the stick are also found as a default and as a volume. They must appear once,
    // at that earlier place, so only "custom/" and "gone" add entries.
    prefs.setStringList(QStringLiteral("storage_custom_paths"), {documents(), custom, stick, gone});

    const LocationSet set = discoverLocations(prefs, options).result();

    // Order is part of the result: defaults, then volumes, then custom folders. The last field is
    // the connected flag, which counts as true when left out.
    const QList<StorageLocation> expected = {
        {QStringLiteral("Documents"), documents(), MediaType::internal},
        {translate(QStringLiteral("storage_downloads")), downloads(), MediaType::external},
        {QStringLiteral("STICK"), stick, MediaType::external},
        {custom, custom, MediaType::external}, // a path ending in "/" is named by itself
        {QStringLiteral("gone"), gone, MediaType::external, false}, // listed, not connected
    };
    EXPECT_EQ(set.locations, expected);
    EXPECT_EQ(set.selection, QList<int>{0}); // nothing stored: the first location
}

TEST_F(DiscoveryTest, AFolderUnderAMountRootWithNothingMountedIsNotConnected) {
    const QString mounted = mountVolume(QStringLiteral("STICK"));
    // The folder holds a file, so being empty cannot be the reason it is refused; only the mount
    // check below tells it from a live stick.
    const QString leftOver = mountVolume(QStringLiteral("OLD")); // a folder the stick left behind
    const QString addedOnIt = leftOver + QStringLiteral("/backups");
    QDir().mkpath(addedOnIt);
    options.isMountPoint = [mounted](const QString& f) { return f == mounted; };
    prefs.setStringList(QStringLiteral("storage_custom_paths"), {addedOnIt});
    // This path comes from the stored selection alone, so it is listed last, after the custom
    // folder.
    select({leftOver});

    const LocationSet set = discoverLocations(prefs, options).result();

    const QList<StorageLocation> expected = {
        {QStringLiteral("Documents"), documents(), MediaType::internal},
        {translate(QStringLiteral("storage_downloads")), downloads(), MediaType::external},
        {QStringLiteral("STICK"), mounted, MediaType::external},
        {QStringLiteral("backups"), addedOnIt, MediaType::external, false},
        {QStringLiteral("OLD"), leftOver, MediaType::external, false},
    };
    EXPECT_EQ(set.locations, expected);
}

TEST_F(DiscoveryTest, DownloadsOrVolumeEqualToAnEarlierPathIsNotRepeated) {
    setDownloadsFolder(documents());
    options.mountRoots = {root.path()}; // Documents itself appears as a "volume"
    // Without a file in it Documents would be passed over as an empty volume, and the check for
    // repeated paths would not be reached.
    writeBytes(documents() + QStringLiteral("/note.txt"), "x");

    const LocationSet set = discoverLocations(prefs, options).result();

    // Documents now arrives three times, as the documents default, as the downloads default and as
    // a volume, and must leave one entry.
    EXPECT_EQ(paths(set).count(documents()), 1);
    EXPECT_EQ(set.locations.first().name, QStringLiteral("Documents"));
}

TEST_F(DiscoveryTest, VolumeThatDoesNotAnswerInTimeIsSkipped) {
    const QString hung = mountVolume(QStringLiteral("HUNG"));
    auto release = std::make_shared<std::promise<void>>();
    // The probe holds its own copy of the shared future, because it can still be waiting when the
    // test body has moved on.
    std::shared_future<void> released = release->get_future().share();
    // A limit of zero makes discovery give up at once, so the test needs no real waiting time.
    options.probeLimit = std::chrono::milliseconds(0);
    options.volumeHasEntries = [released](const QString&) {
        released.wait(); // a dead mount that answers only after discovery gave up
        return true;
    };

    const LocationSet set = discoverLocations(prefs, options).result();
    // Set only after the result is in, so the answer is late for certain. It also frees the thread
    // that is still blocked in the probe.
    release->set_value();

    EXPECT_FALSE(paths(set).contains(hung));
    EXPECT_EQ(set.locations.size(), 2);
}

TEST_F(DiscoveryTest, StoredSelectionIsKeptInListOrderWithUnpluggedPathsNotConnected) {
    const QString stick = mountVolume(QStringLiteral("STICK"));
    const QString unplugged = folder(QStringLiteral("media-gone/OLD"));
    select({stick, unplugged, documents()});

    const LocationSet set = discoverLocations(prefs, options).result();
    EXPECT_EQ(set.locations.last(),
              (StorageLocation{QStringLiteral("OLD"), unplugged, MediaType::external, false}));
    // Stored as stick, unplugged, Documents, but returned in list order: the default first, then
    // the volume, then the missing path added at the end. Saving writes that new order back.
    EXPECT_EQ(set.selectedPaths(), QStringList({documents(), stick, unplugged}));
    EXPECT_EQ(saveLocationSelection(prefs, set), QStringList({documents(), stick, unplugged}));
    EXPECT_EQ(storedSelectionPaths(prefs), QStringList({documents(), stick, unplugged}));
}

// Rediscovery never drops a ticked drive: new seeds keep aiming at it, and a save that misses
// it says so, instead of the drive silently leaving the selection for good.
TEST_F(DiscoveryTest, ASelectedDriveThatDoesNotAnswerKeepsItsTickAsNotConnected) {
    const QString slow = mountVolume(QStringLiteral("SLOW"));
    // If an ASSERT leaves the test early, the promise is destroyed, which also makes the shared
    // state ready, so a waiting probe cannot hang for good.
    auto release = std::make_shared<std::promise<void>>();
    std::shared_future<void> released = release->get_future().share();
    const struct {
        const char* drive;
        QString path;
        bool hangs;
    } cases[] = {
        {"unplugged", folder(QStringLiteral("media/GONE")), false},
        {"slow to list", slow, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drive);
        select({c.path});
        // Zero forces the time-out for the hanging drive; two seconds give the probe that answers
        // at once ample room.
        options.probeLimit = std::chrono::milliseconds(c.hangs ? 0 : 2000);
        options.volumeHasEntries = [released, hangs = c.hangs](const QString&) {
            if (hangs)
                released.wait(); // answers only after discovery gave up
            return true;
        };

        const LocationSet set = discoverLocations(prefs, options).result();
        // Saving right after discovery is the step that would erase the path for good if the set
        // had dropped it.
        saveLocationSelection(prefs, set);

        ASSERT_EQ(set.selection.size(), 1);
        // The selection holds indexes, so the drive is looked up through its entry instead of by
        // its position in the list.
        const StorageLocation& drive = set.locations[set.selection.first()];
        EXPECT_EQ(drive.path, c.path);
        EXPECT_FALSE(drive.connected);
        EXPECT_EQ(storedSelectionPaths(prefs), QStringList{c.path});
        EXPECT_EQ(selectedLocationPaths(prefs), QStringList{c.path});
    }
    release->set_value();
}

// Starts with two locations and the first selected, while nothing is stored yet. Any key found in
// prefs afterwards was written by the call under test.
class SelectionTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        set.locations = {
            {QStringLiteral("Documents"), documents(), MediaType::internal},
            {QStringLiteral("stick"), folder(QStringLiteral("stick")), MediaType::external}};
        set.selection = {0};
    }
    LocationSet set;
};

TEST_F(SelectionTest, TogglingOnALocationWithPacketsCountsThemAndSignals) {
    for (const char* name : {"seed_a.json", "seed_b.json", "seed_c.json"})
        writeBytes(packetFolderOf(set.locations[1].path) + QLatin1Char('/') + QLatin1String(name),
                   "{}");
    const int before = packetsChanged().value();

    EXPECT_TRUE(toggleLocation(prefs, set, 1));
    EXPECT_EQ(storedSelectionPaths(prefs), QStringList({documents(), set.locations[1].path}));
    // Toggling only stores the selection; counting and signalling happen in this separate call.
    // The counter has therefore risen by one, not two, after both.
    EXPECT_EQ(announcePacketFiles(set.locations[1].path), 3);
    EXPECT_EQ(packetsChanged().value(), before + 1);

    EXPECT_FALSE(toggleLocation(prefs, set, 1));
    // Switching a location off sends no signal of its own.
    EXPECT_EQ(packetsChanged().value(), before + 1);
    EXPECT_EQ(storedSelectionPaths(prefs), QStringList{documents()});

    setLanguage(QStringLiteral("en"));
    EXPECT_EQ(seedsFoundMessage(3), QStringLiteral("3 seed(s) found"));
}

TEST_F(SelectionTest, TogglingOnAnEmptyLocationSignalsNothingAndLastOffIsAllowed) {
    const int before = packetsChanged().value();
    EXPECT_TRUE(toggleLocation(prefs, set, 1));
    EXPECT_EQ(announcePacketFiles(set.locations[1].path), 0);
    toggleLocation(prefs, set, 1);
    toggleLocation(prefs, set, 0);
    // No files were found, so the counter stands still through all three toggles, including the
    // one that clears the last selected location.
    EXPECT_EQ(packetsChanged().value(), before);
    EXPECT_TRUE(set.selection.isEmpty());
    EXPECT_EQ(prefs.getStringList(QStringLiteral("storage_selected_paths")), QStringList());
}

TEST_F(SelectionTest, AddCustomFolderStoresListsAndSelectsIt) {
    FakeFolderPicker picker;
    const QString chosen = folder(QStringLiteral("vault"));
    picker.nextAnswer = chosen;

    EXPECT_TRUE(addCustomFolder(prefs, picker, set));
    EXPECT_EQ(picker.titles, QStringList{translate(QStringLiteral("storage_add_folder_title"))});
    // The new entry goes to the end as index 2 and joins the selection, giving {0, 2}. That is why
    // Documents comes before the chosen folder in the stored list.
    EXPECT_EQ(set.locations.last(),
              (StorageLocation{QStringLiteral("vault"), chosen, MediaType::external}));
    EXPECT_EQ(prefs.getStringList(QStringLiteral("storage_custom_paths")), QStringList{chosen});
    EXPECT_EQ(storedSelectionPaths(prefs), QStringList({documents(), chosen}));
}

TEST_F(SelectionTest, AddCustomFolderChangesNothingWhenCancelledOrListed) {
    FakeFolderPicker picker;
    // An empty optional stands for a cancelled dialog; the second answer is a folder that the set
    // already lists.
    for (const std::optional<QString>& answer :
         {std::optional<QString>(), std::optional<QString>(set.locations[1].path)}) {
        picker.nextAnswer = answer;
        EXPECT_FALSE(addCustomFolder(prefs, picker, set));
        EXPECT_EQ(set.locations.size(), 2);
        EXPECT_EQ(set.selection, QList<int>{0});
        // Not even the unchanged selection is written: a refused folder leaves the preferences
        // without a single key.
        EXPECT_TRUE(prefs.keys().isEmpty());
    }
}

TEST_F(SelectionTest, OpenFolderPrefersThePacketFolderAndCopiesThePathOnFailure) {
    const QString location = set.locations[1].path;
    QDir().mkpath(location);
    FakeFolderOpener opener;
    MemoryClipboard clipboard;

    OpenFolderResult result = openLocationFolder(location, opener, clipboard);
    EXPECT_TRUE(result.opened);
    // There is no packet folder yet, so the location itself is opened.
    EXPECT_EQ(result.target, location);

    QDir().mkpath(packetFolderOf(location));
    // The fake opener now reports failure but still records the path it was given, so opened ends
    // up with both attempts.
    opener.canStart = false;
    result = openLocationFolder(location, opener, clipboard);
    EXPECT_FALSE(result.opened);
    EXPECT_EQ(opener.opened, QStringList({location, packetFolderOf(location)}));
    // The clipboard receives the folder that was tried, not the location above it, and as ordinary
    // text instead of a secret.
    EXPECT_EQ(clipboard.text, packetFolderOf(location));
    EXPECT_FALSE(clipboard.lastWasSecret);

    setLanguage(QStringLiteral("en"));
    EXPECT_EQ(pathCopiedMessage(QStringLiteral("/x")), QStringLiteral("Path copied : /x"));
}

} // namespace

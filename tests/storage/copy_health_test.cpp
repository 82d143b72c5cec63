#include "storage_test_support.h"

#include "faulty_file_layer.h"
#include "storage/copy_health.h"
#include "storage/packet_store.h"
#include "storage/seed_identity.h"

#include <QDir>

namespace {

const QString created = QStringLiteral("2025-03-14T09:26:53.589793Z");

// `found` lists the folders holding a copy and `differing` those among them whose copy was
// altered. `expected` has one state for each distinct selected path, in the order of selection.
struct HealthCase {
    const char* name;
    QStringList found;
    QStringList differing;
    QStringList selected;
    QList<CopyState> expected;
};

TEST(CopyHealthOfFields, EachSelectedLocationInOrderWithItsState) {
    const QString a = QStringLiteral("/a"), b = QStringLiteral("/b"), c = QStringLiteral("/c");
    using enum CopyState;
    const QList<HealthCase> cases = {
        {"everywhere", {a, b, c}, {}, {a, b, c}, {identical, identical, identical}},
        {"deleted by hand from one", {a, c}, {}, {a, b, c}, {identical, missing, identical}},
        {"altered in one", {a, b, c}, {b}, {a, b, c}, {identical, different, identical}},
        {"only in an unselected folder", {c}, {}, {a, b}, {missing, missing}},
        {"copy outside the selection does not count", {a, c}, {c}, {b, a}, {missing, identical}},
        {"a path selected twice counts once", {a}, {}, {a, b, a}, {identical, missing}},
        {"no selection", {a}, {}, {}, {}},
    };
    // Take the selection {b, a} with copies in a and c, the one in c altered: b is missing, a is
    // identical and c is ignored. That makes one identical copy and a packet that is not healthy.
    for (const HealthCase& test : cases) {
        SCOPED_TRACE(test.name);
        SeedPacket packet = testPacket(QStringLiteral("id"), created);
        packet.foundInPaths = test.found;
        packet.differingInPaths = test.differing;
        const CopyHealth health = copyHealth(packet, test.selected);
        QList<CopyState> states;
        QStringList paths;
        for (const LocationCopy& copy : health.locations) {
            states.append(copy.state);
            paths.append(copy.path);
        }
        EXPECT_EQ(states, test.expected);
        // Repeats are dropped and the first occurrence keeps its place: {a, b, a} gives {a, b}.
        QStringList unique = test.selected;
        unique.removeDuplicates();
        EXPECT_EQ(paths, unique);
        EXPECT_EQ(health.identicalCount(), test.expected.count(identical));
        // An empty selection has no location in a bad state, so it counts as healthy, with zero
        // identical copies.
        EXPECT_EQ(health.healthy(),
                  !test.expected.contains(missing) && !test.expected.contains(different));
    }
}

TEST(CopyHealthOfFields, CountsThePacketsNotIdenticalEverywhere) {
    const QStringList selected = {QStringLiteral("/a"), QStringLiteral("/b")};
    SeedPacket whole = testPacket(QStringLiteral("whole"), created);
    whole.foundInPaths = selected;
    // Each variant starts from `whole` and changes a single field, so that field alone makes it
    // unhealthy.
    SeedPacket altered = whole;
    altered.differingInPaths = {QStringLiteral("/b")};
    SeedPacket half = whole;
    half.foundInPaths = {QStringLiteral("/a")};
    // `altered` and `half` count, while `whole`, passed twice, does not: 2 of 4.
    EXPECT_EQ(countUnhealthy({whole, altered, half, whole}, selected), 2);
    EXPECT_EQ(countUnhealthy({}, selected), 0);
}

// Real folders: the scan fills the fields, the store brings the copies back.
class CopyToMissingTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        // The files are written directly instead of through the store, so the starting state does
        // not depend on the code being tested.
        for (const QString& path : locations)
            writeBytes(packetFile(path, packet), packetJsonText(packet).toUtf8());
    }
    CopyHealth healthNow() const {
        // Scans the folders again on each call, so the answer reflects the disk at that moment.
        // The scan may also return other packets, hence the search for the one with the same seed.
        const QList<SeedPacket> packets = store.loadPacketsFrom(locations);
        for (const SeedPacket& found : packets)
            if (sameSeed(found, packet))
                return copyHealth(found, locations);
        // No copy was found anywhere. The fixture's own packet has had no path fields filled by a
        // scan, so its locations are reported as missing.
        return copyHealth(packet, locations);
    }
    QString fileIn(int location) const { return packetFile(locations[location], packet); }
    QStringList filesIn(int location) const {
        // Hidden files are listed too, so that a leftover with a dotted name would also show up in
        // a comparison.
        return QDir(packetFolderOf(locations[location])).entryList(QDir::Files | QDir::Hidden);
    }

    const SeedPacket packet = testPacket(QStringLiteral("3f2a9c1e-7b4d"), created);
    const QStringList locations = {folder(QStringLiteral("docs")), folder(QStringLiteral("usb1")),
                                   folder(QStringLiteral("usb2"))};
    PacketStore store{prefs};
};

TEST_F(CopyToMissingTest, ACopyDeletedByHandComesBackByteIdentical) {
    ASSERT_TRUE(QFile::remove(fileIn(1)));
    CopyHealth health = healthNow();
    EXPECT_EQ(health.identicalCount(), 2);
    EXPECT_EQ(health.locationCount(), 3);
    EXPECT_EQ(health.locations[1], (LocationCopy{locations[1], CopyState::missing}));

    // The result names only the files written, so the two intact copies must not appear in it.
    EXPECT_EQ(store.copyToMissingLocations(packet, locations), QStringList{fileIn(1)});

    EXPECT_EQ(readBytes(fileIn(1)), packetJsonText(packet).toUtf8());
    EXPECT_TRUE(healthNow().healthy());
    EXPECT_EQ(store.copyToMissingLocations(packet, locations), QStringList())
        << "nothing left to write";
}

TEST_F(CopyToMissingTest, AReformattedCopyIsReportedAndOverwrittenInPlaceOnlyByTheAction) {
    const QByteArray pretty = packetJsonPretty(packet).toUtf8();
    writeBytes(fileIn(2), pretty);
    // Another packet in the same folder stays as it is.
    const SeedPacket other = testPacket(QStringLiteral("other"), created);
    writeBytes(packetFile(locations[2], other), packetJsonText(other).toUtf8());

    for (int reload = 0; reload < 2; ++reload) {
        SCOPED_TRACE(reload);
        EXPECT_EQ(healthNow().locations[2].state, CopyState::different);
        EXPECT_EQ(readBytes(fileIn(2)), pretty) << "a reload leaves the copy alone";
    }
    const QStringList before = filesIn(2);

    EXPECT_EQ(store.copyToMissingLocations(packet, locations), QStringList{fileIn(2)});

    EXPECT_EQ(readBytes(fileIn(2)), packetJsonText(packet).toUtf8());
    EXPECT_EQ(filesIn(2), before) << "overwritten in place, no second file";
    EXPECT_EQ(readBytes(packetFile(locations[2], other)), packetJsonText(other).toUtf8());
    EXPECT_TRUE(healthNow().healthy());
}

TEST_F(CopyToMissingTest, AReformattedCopyUnderAnotherNameIsTheOneOverwritten) {
    // Renamed by hand: the folder's only file with this Id is the reformatted one.
    const QString renamed = packetFolderOf(locations[0]) + QStringLiteral("/seed_renamed.json");
    ASSERT_TRUE(QFile::remove(fileIn(0)));
    writeBytes(renamed, packetJsonPretty(packet).toUtf8());

    EXPECT_EQ(store.copyToMissingLocations(packet, locations), QStringList{renamed});
    EXPECT_EQ(readBytes(renamed), packetJsonText(packet).toUtf8());
    EXPECT_FALSE(QFile::exists(fileIn(0)));
}

// Base64 in the URL-safe alphabet spells the same bytes: the same seed, rewritten in the
// standard alphabet by the repair.
TEST_F(CopyToMissingTest, AnotherSpellingOfTheSameBase64IsTheSameCopy) {
    SeedPacket urlSafe = packet;
    urlSafe.salt = QStringLiteral("c2FsdHNhbHRzYWx0c2FsdA==");
    urlSafe.tag = QStringLiteral("_-_-_-_-_-_-_-_-_-_-_w==");
    SeedPacket standard = urlSafe;
    standard.tag = QStringLiteral("/+/+/+/+/+/+/+/+/+/+/w==");
    for (const QString& path : locations)
        writeBytes(packetFile(path, standard), packetJsonText(standard).toUtf8());
    writeBytes(packetFile(locations[0], standard), packetJsonText(urlSafe).toUtf8());

    const QList<SeedPacket> packets = store.loadPacketsFrom(locations);
    ASSERT_EQ(packets.size(), 1) << "one seed, no conflict";
    EXPECT_TRUE(packets[0].conflictFiles.isEmpty());
    EXPECT_EQ(packets[0].tag, standard.tag) << "the seed's own text is in the standard alphabet";

    EXPECT_EQ(store.copyToMissingLocations(packets[0], locations),
              QStringList{packetFile(locations[0], standard)});
    EXPECT_EQ(readBytes(packetFile(locations[0], standard)), packetJsonText(standard).toUtf8());
}

// A copy whose label or date was changed is another version of the seed: nothing chooses
// between versions but the user, so the repair writes nothing, not even where the seed is
// missing, whichever version the listing met first.
TEST_F(CopyToMissingTest, CopiesWithAnotherLabelOrDateAreNeverWrittenOverByTheRepair) {
    SeedPacket relabelled = packet;
    relabelled.label = QStringLiteral("edited");
    SeedPacket redated = packet;
    redated.createdUtc = QStringLiteral("2026-01-01T00:00:00.000000Z");
    const QByteArray relabelledBytes = packetJsonText(relabelled).toUtf8();
    ASSERT_TRUE(QFile::remove(fileIn(1)));
    writeBytes(fileIn(1), relabelledBytes);
    writeBytes(packetFile(locations[1], redated), packetJsonText(redated).toUtf8());
    ASSERT_TRUE(QFile::remove(fileIn(2)));
    const QList<QStringList> orders = {locations, {locations[1], locations[0], locations[2]}};
    for (const QStringList& order : orders) {
        SCOPED_TRACE(order.first().toStdString());
        const QList<SeedPacket> packets = store.loadPacketsFrom(order);
        ASSERT_EQ(packets.size(), 1) << "one seed, in three versions";
        ASSERT_EQ(packets[0].otherVersions.size(), 2);

        const PacketStore::CopyRepair repair = store.repairCopies(packets[0], order);

        EXPECT_TRUE(repair.locations.isEmpty()) << "nothing written";
        EXPECT_EQ(repair.otherVersionFiles.size(), 2);
        EXPECT_THROW(store.copyToMissingLocations(packets[0], order), VersionsDifferError);
        EXPECT_EQ(readBytes(fileIn(1)), relabelledBytes);
        EXPECT_EQ(readBytes(fileIn(0)), packetJsonText(packet).toUtf8());
        EXPECT_TRUE(filesIn(2).isEmpty()) << "the missing location waits for the choice";
    }
}

TEST_F(CopyToMissingTest, TheVersionKeptIsWrittenOverEveryCopyOfTheSeedAndWhereItIsMissing) {
    SeedPacket relabelled = packet;
    relabelled.label = QStringLiteral("edited");
    writeBytes(fileIn(1), packetJsonText(relabelled).toUtf8());
    ASSERT_TRUE(QFile::remove(fileIn(2)));
    const SeedPacket other = otherSeedWithId(packet);
    writeBytes(packetFile(locations[2], other), packetJsonText(other).toUtf8());

    const QStringList written = store.keepVersionEverywhere(relabelled, locations);

    const QString besideOther =
        packetFolderOf(locations[2]) + QLatin1Char('/') + packetFileName(relabelled);
    EXPECT_EQ(written, QStringList({fileIn(0), besideOther}));
    for (const QString& file : {fileIn(0), fileIn(1), besideOther}) {
        EXPECT_EQ(readBytes(file), packetJsonText(relabelled).toUtf8()) << file.toStdString();
    }
    EXPECT_EQ(readBytes(packetFile(locations[2], other)), packetJsonText(other).toUtf8())
        << "another seed under the Id is never written over";
    const QList<SeedPacket> packets = store.loadPacketsFrom(locations);
    for (const SeedPacket& found : packets) {
        if (sameSeed(found, relabelled)) {
            EXPECT_TRUE(copyHealth(found, locations).healthy());
        }
    }
}

TEST_F(CopyToMissingTest, AMissingCopyNeverReplacesWhatHoldsItsName) {
    ASSERT_TRUE(QFile::remove(fileIn(1)));
    // Takes the packet's usual name with bytes that cannot be read as a packet, so the location
    // has no copy and yet its name is not free.
    writeBytes(fileIn(1), "not a packet");

    const QStringList written = store.copyToMissingLocations(packet, locations);

    // With the number 2, packetFileName gives the name the store falls back to when the usual one
    // is taken.
    const QString copyName =
        packetFolderOf(locations[1]) + QLatin1Char('/') + packetFileName(packet, 2);
    EXPECT_EQ(written, QStringList{copyName});
    EXPECT_EQ(readBytes(fileIn(1)), QByteArray("not a packet"));
    EXPECT_EQ(readBytes(copyName), packetJsonText(packet).toUtf8());
    EXPECT_TRUE(healthNow().healthy());
}

// The same Id over other sealed content is another seed: the repair writes this one beside it,
// under a name of its own, and says which file it left alone.
TEST_F(CopyToMissingTest, AnotherSeedUnderTheSameIdIsNeverWrittenOver) {
    const QByteArray otherBytes = packetJsonText(otherSeedWithId(packet)).toUtf8();
    writeBytes(fileIn(2), otherBytes);
    EXPECT_EQ(healthNow().locations[2].state, CopyState::missing);

    const QList<PacketStore::LocationRepair> repairs =
        store.repairCopies(packet, locations).locations;

    const QString copyName =
        packetFolderOf(locations[2]) + QLatin1Char('/') + packetFileName(packet, 2);
    ASSERT_EQ(repairs.size(), 1) << "only the location without this seed needed a write";
    EXPECT_EQ(repairs[0].path, locations[2]);
    EXPECT_EQ(repairs[0].written, QStringList{copyName});
    EXPECT_EQ(repairs[0].refused, QStringList{fileIn(2)});
    EXPECT_FALSE(repairs[0].error);
    EXPECT_EQ(readBytes(fileIn(2)), otherBytes);
    EXPECT_EQ(readBytes(copyName), packetJsonText(packet).toUtf8());
    EXPECT_TRUE(healthNow().healthy());
    EXPECT_TRUE(store.repairCopies(packet, locations).locations.isEmpty())
        << "nothing left to write";
}

TEST_F(CopyToMissingTest, FailingLocationsAreReportedLikeASave) {
    FaultyFileLayer files;
    // Shares the fixture's preferences but writes through `files`. Its list of failing folders is
    // changed later in the test and takes effect on the next call.
    PacketStore faulty(prefs, files);
    const QString fresh = folder(QStringLiteral("fresh"));
    ASSERT_TRUE(QFile::remove(fileIn(1)));
    ASSERT_TRUE(QFile::remove(fileIn(2)));
    files.faultyFolders = {packetFolderOf(locations[2])};

    try {
        // Location 0 is intact, 1 can be repaired and 2 fails. One write succeeds and one does
        // not, which calls for PartialSaveError.
        faulty.copyToMissingLocations(packet, locations);
        FAIL() << "expected PartialSaveError";
    } catch (const PartialSaveError& error) {
        EXPECT_EQ(error.saved, 1) << "the healthy location needed no write and is not counted";
        EXPECT_EQ(error.failed, 1);
        EXPECT_TRUE(error.lastError.contains(QStringLiteral("No space left on device")));
    }
    EXPECT_EQ(readBytes(fileIn(1)), packetJsonText(packet).toUtf8());

    // Now both locations that need a write fail. With no successful write the error is
    // SaveFailedError, even though location 0 still holds a good copy.
    files.faultyFolders = {packetFolderOf(locations[2]), packetFolderOf(fresh)};
    EXPECT_THROW(faulty.copyToMissingLocations(packet, {locations[0], locations[2], fresh}),
                 SaveFailedError);
    // Read through the fixture's own store, whose file layer has no faults set, so an incomplete
    // packet file could not hide behind a read error.
    EXPECT_EQ(store.loadPacketsFrom({locations[2], fresh}).size(), 0) << "nothing half-written";
}

} // namespace

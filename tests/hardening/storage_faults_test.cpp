#include "storage/packet_import.h"
#include "storage/packet_store.h"
#include "tests/storage/storage_test_support.h"

#include <QDir>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <thread>

namespace {
const QString created = QStringLiteral("2025-03-14T09:26:53.589793Z");

// A new text of the same seed, under the same file name.
SeedPacket updatedVersion(SeedPacket packet) {
    packet.kdfIterations = 700000;
    return packet;
}

// A location whose file system turned read-only (a locked card, a volume remounted after an
// error). Root ignores permission bits, so only a read-only mount refuses root's writes.
class ReadOnlyLocationTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        store.saveToLocations(old, {locked});
        const QByteArray path = QFile::encodeName(locked);
        if (::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0)
            GTEST_SKIP() << "cannot bind-mount here: " << std::strerror(errno);
        mounted = true;
        if (::mount(nullptr, path.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY,
                    nullptr) != 0)
            GTEST_SKIP() << "cannot remount read-only here: " << std::strerror(errno);
    }
    void TearDown() override {
        if (mounted)
            ::umount2(QFile::encodeName(locked).constData(), MNT_DETACH);
    }

    void expectOldPacketIntact() const {
        EXPECT_EQ(readBytes(packetFile(locked, old)), packetJsonText(old).toUtf8());
        const QList<SeedPacket> listed = store.loadPacketsFrom({locked});
        ASSERT_EQ(listed.size(), 1);
        EXPECT_EQ(withoutRunTimeFields(listed[0]), old);
    }

    QString locked = location(QStringLiteral("locked"));
    QString writable = location(QStringLiteral("writable"));
    SeedPacket old = testPacket(QStringLiteral("id-old"), created);
    PacketStore store{prefs};
    bool mounted = false;
};

TEST_F(ReadOnlyLocationTest, ReplacementIsRefusedAndTheOldPacketSurvives) {
    const SeedPacket updated = updatedVersion(old);
    try {
        store.saveToLocations(updated, {writable, locked});
        FAIL() << "expected PartialSaveError";
    } catch (const PartialSaveError& error) {
        EXPECT_EQ(error.saved, 1);
        EXPECT_EQ(error.failed, 1);
        EXPECT_TRUE(error.lastError.contains(QStringLiteral("Read-only file system")))
            << error.what();
    }
    EXPECT_THROW(store.saveToLocations(updated, {locked}), SaveFailedError);

    EXPECT_EQ(readBytes(packetFile(writable, updated)), packetJsonText(updated).toUtf8());
    expectOldPacketIntact();
}

// An import counts as imported only what some location really holds afterwards.
TEST_F(ReadOnlyLocationTest, ImportReportsOnlyWhatWasWritten) {
    const SeedPacket incoming = testPacket(QStringLiteral("id-new"), created);
    const QByteArray file = packetJsonText(incoming).toUtf8();

    select({locked});
    const ImportResult refused = importPacketBytes(file, store);
    EXPECT_EQ(refused.outcome, ImportResult::Outcome::failed);
    EXPECT_EQ(refused.imported, 0);
    EXPECT_FALSE(QFile::exists(packetFile(locked, incoming)));

    select({locked, writable});
    const ImportResult partial = importPacketBytes(file, store);
    EXPECT_EQ(partial.outcome, ImportResult::Outcome::imported);
    EXPECT_EQ(partial.imported, 1);
    EXPECT_TRUE(partial.partial);
    EXPECT_EQ(readBytes(packetFile(writable, incoming)), file);
    expectOldPacketIntact();
}

// Another program (or the user) deletes the location's packet folder again and again while
// packets are being saved into it, at whatever step each save has reached: every save returns
// or throws SaveFailedError (nothing else, no crash), and once the deleting stops the next save
// recreates the packet folder and it holds only complete packets.
class FolderRemovedDuringSaveTest : public StorageTest {};

TEST_F(FolderRemovedDuringSaveTest, EverySaveSucceedsOrSaysItFailed) {
    const QString location = this->location(QStringLiteral("stick"));
    const PacketStore store(prefs);
    std::atomic<bool> stop = false;
    std::atomic<int> removals = 0;
    std::thread remover([&] {
        while (!stop) {
            if (QDir(packetFolderOf(location)).removeRecursively())
                ++removals;
        }
    });
    constexpr int attempts = 300;
    int saved = 0;
    int failed = 0;
    for (int i = 0; i < attempts; ++i) {
        try {
            store.saveToLocations(testPacket(QStringLiteral("id-%1").arg(i % 5), created),
                                  {location});
            ++saved;
        } catch (const SaveFailedError&) {
            ++failed;
        }
    }
    stop = true;
    remover.join();

    const SeedPacket last = testPacket(QStringLiteral("id-last"), created);
    store.saveToLocations(last, {location});
    EXPECT_EQ(readBytes(packetFile(location, last)), packetJsonText(last).toUtf8());
    for (const SeedPacket& packet : store.loadPacketsFrom({location}))
        EXPECT_EQ(withoutRunTimeFields(packet), testPacket(packet.id, created));
    std::printf("folder removed during saves: %d removals, %d saves succeeded, %d failed\n",
                removals.load(), saved, failed);
    EXPECT_EQ(saved + failed, attempts);
}

// A stick's mount point is a plain folder of the internal disk once the stick is unmounted: a
// save then must not land there, where the stick mounted again would hide it. The stick is a
// tmpfs, bind-mounted on its mount point so that it keeps its files while unmounted.
class RemovableMediumTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        const QByteArray medium = QFile::encodeName(location(QStringLiteral("medium")));
        if (::mount("tmpfs", medium.constData(), "tmpfs", 0, "size=1m") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
        mediumMounted = true;
        plugIn();
    }
    void TearDown() override {
        if (stickMounted)
            ::umount2(QFile::encodeName(stick).constData(), MNT_DETACH);
        if (mediumMounted)
            ::umount2(QFile::encodeName(folder(QStringLiteral("medium"))).constData(), MNT_DETACH);
    }
    void plugIn() {
        stickMounted =
            ::mount(QFile::encodeName(folder(QStringLiteral("medium"))).constData(),
                    QFile::encodeName(stick).constData(), nullptr, MS_BIND, nullptr) == 0;
        ASSERT_TRUE(stickMounted) << std::strerror(errno);
    }
    void unplug() {
        ASSERT_EQ(::umount2(QFile::encodeName(stick).constData(), 0), 0) << std::strerror(errno);
        stickMounted = false;
    }

    QString mediaRoot = location(QStringLiteral("media/user"));
    QString stick = location(QStringLiteral("media/user/STICK"));
    DiskFileLayer files{LocationRules{{mediaRoot}}};
    PacketStore store{prefs, files};
    bool mediumMounted = false;
    bool stickMounted = false;
};

TEST_F(RemovableMediumTest, ASaveWhileTheStickIsUnpluggedMissesItAndItsSeedsShowWhenPluggedBack) {
    const SeedPacket before = testPacket(QStringLiteral("id-before"), created);
    const SeedPacket during = testPacket(QStringLiteral("id-during"), created);
    store.saveToLocations(before, {documents(), stick});
    EXPECT_EQ(files.locationState(stick), LocationState::present);

    unplug();
    EXPECT_EQ(files.locationState(stick), LocationState::absent);
    try {
        store.saveToLocations(during, {documents(), stick});
        FAIL() << "expected PartialSaveError";
    } catch (const PartialSaveError& error) {
        EXPECT_EQ(error.missed, QStringList{stick});
    }
    EXPECT_FALSE(QFileInfo::exists(packetFolderOf(stick)));

    plugIn();
    const QList<SeedPacket> onStick = store.loadPacketsFrom({stick});
    ASSERT_EQ(onStick.size(), 1);
    EXPECT_EQ(onStick[0].id, before.id);
    EXPECT_EQ(store.loadPacketsFrom({documents()}).size(), 2);
}

} // namespace

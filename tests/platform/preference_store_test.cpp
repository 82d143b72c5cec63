/*
 * Exercises the preference store through real files in a temporary folder: typed values, threads,
 * damaged files and writes that fail. Several tests write through one store and then open a second
 * one on the same path, since only that shows what reached the disk rather than what the first
 * store holds in memory. A damaged file is also recorded outside the store, for the whole process,
 * so the fixture clears that record after each test.
 */
#include "platform/linux/json_preference_store.h"
#include "settings/damaged_preferences.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <thread>
#include <vector>

#include <sys/resource.h>

namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    void TearDown() override { recordDamagedPreferences(QString()); }

    QTemporaryDir dir;
    // The fixture does not create the config folder, so a store's first write has to make it.
    QString path() const { return dir.filePath(QStringLiteral("config/preferences.json")); }
};

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void replaceContent(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

TEST_F(PreferenceStoreTest, TypedValuesSurviveARestart) {
    {
        JsonPreferenceStore store(path());
        store.setBool(QStringLiteral("b"), false);
        store.setInt(QStringLiteral("i"), 120);
        store.setString(QStringLiteral("s"), QStringLiteral("é\"x"));
        store.setStringList(QStringLiteral("l"), {QStringLiteral("/a"), QStringLiteral("/b")});
    }
    JsonPreferenceStore reopened(path());
    EXPECT_EQ(reopened.getBool(QStringLiteral("b")), false);
    EXPECT_EQ(reopened.getInt(QStringLiteral("i")), 120);
    EXPECT_EQ(reopened.getString(QStringLiteral("s")), QStringLiteral("é\"x"));
    EXPECT_EQ(reopened.getStringList(QStringLiteral("l")),
              QStringList({QStringLiteral("/a"), QStringLiteral("/b")}));
    EXPECT_EQ(reopened.keys().size(), 4);
}

// Screens read and write settings from workers as well as from the UI thread; no write may be
// lost and no read may see a half-made object.
TEST_F(PreferenceStoreTest, WritesFromSeveralThreadsAreAllKept) {
    JsonPreferenceStore store(path());
    constexpr int threadCount = 4;
    constexpr int keysPerThread = 25;
    std::vector<std::thread> writers;
    for (int t = 0; t < threadCount; ++t)
        writers.emplace_back([&store, t] {
            for (int k = 0; k < keysPerThread; ++k) {
                store.setInt(QStringLiteral("t%1_k%2").arg(t).arg(k), k);
                // Reads a key of the next writer while that writer may still be adding it; thread
                // 3 reads t0_k0. The result is ignored because the key may not exist yet.
                store.getInt(QStringLiteral("t%1_k0").arg((t + 1) % threadCount));
            }
        });
    for (std::thread& writer : writers)
        writer.join();
    // 4 threads with 25 distinct keys each make 100; the second store proves that all of them also
    // reached the file.
    EXPECT_EQ(store.keys().size(), threadCount * keysPerThread);
    EXPECT_EQ(JsonPreferenceStore(path()).keys().size(), threadCount * keysPerThread);
}

// Read as empty, a cut file used to lose every setting at the next write.
TEST_F(PreferenceStoreTest, ADamagedFileIsKeptAsideAndTheRunStartsFromDefaults) {
    {
        JsonPreferenceStore store(path());
        store.setBool(QStringLiteral("lock_setup_done"), true);
        store.setInt(QStringLiteral("i"), 5);
    }
    // Cutting the last three bytes takes away the end of the JSON object, so the file no longer
    // parses.
    const QByteArray damaged = contentOf(path()).chopped(3);
    replaceContent(path(), damaged);

    JsonPreferenceStore store(path());
    store.setInt(QStringLiteral("i"), 1);

    // Only the new key is there: nothing from the damaged file is carried over, not even
    // lock_setup_done.
    EXPECT_EQ(store.keys(), QStringList{QStringLiteral("i")});
    EXPECT_TRUE(store.damagedFile().startsWith(path() + QStringLiteral(".damaged-")));
    EXPECT_EQ(damagedPreferencesKeptAs(), store.damagedFile());
    EXPECT_EQ(contentOf(store.damagedFile()), damaged);
    const JsonPreferenceStore reopened(path());
    EXPECT_EQ(reopened.getInt(QStringLiteral("i")), 1);
    // The write put a whole file in place, so the next store finds no damage to report.
    EXPECT_TRUE(reopened.damagedFile().isEmpty());
}

// The command-line tool only looks: the app must still find the damaged file and say so.
TEST_F(PreferenceStoreTest, AReadOnlyStoreLeavesADamagedFileWhereItIsAndRefusesWrites) {
    QDir().mkpath(dir.filePath(QStringLiteral("config")));
    replaceContent(path(), "{\"b\":");

    JsonPreferenceStore store(path(), JsonPreferenceStore::Access::readOnly);

    EXPECT_EQ(store.damagedFile(), path());
    EXPECT_THROW(store.setBool(QStringLiteral("b"), true), StoreError);
    EXPECT_EQ(contentOf(path()), "{\"b\":");
    EXPECT_TRUE(damagedPreferencesKeptAs().isEmpty());
}

TEST_F(PreferenceStoreTest, AbsentKeyAndOtherTypeReadAsNothing) {
    JsonPreferenceStore store(path());
    store.setInt(QStringLiteral("i"), 1);
    EXPECT_FALSE(store.getBool(QStringLiteral("missing")).has_value());
    // The key exists but holds an int; a typed read gives nothing rather than converting 1 to
    // true.
    EXPECT_FALSE(store.getBool(QStringLiteral("i")).has_value());
    EXPECT_FALSE(store.getString(QStringLiteral("i")).has_value());
}

TEST_F(PreferenceStoreTest, RemoveIsPersisted) {
    {
        JsonPreferenceStore store(path());
        store.setBool(QStringLiteral("a"), true);
        store.setBool(QStringLiteral("b"), true);
        store.remove(QStringLiteral("a"));
    }
    JsonPreferenceStore reopened(path());
    EXPECT_EQ(reopened.keys(), QStringList{QStringLiteral("b")});
}

TEST_F(PreferenceStoreTest, FailedWriteKeepsPreviousFileAndState) {
    JsonPreferenceStore store(path());
    store.setInt(QStringLiteral("i"), 1);
    QFile::Permissions before = QFile::permissions(dir.filePath(QStringLiteral("config")));
    // A folder we cannot write into makes the temporary file impossible: the rename never happens.
    QFile::setPermissions(dir.filePath(QStringLiteral("config")),
                          QFile::ReadOwner | QFile::ExeOwner);
    if (QFile(dir.filePath(QStringLiteral("config/probe"))).open(QIODevice::WriteOnly))
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    EXPECT_THROW(store.setInt(QStringLiteral("i"), 2), StoreError);
    // The value in memory must still be 1 after the failed save, so that memory and file agree.
    EXPECT_EQ(store.getInt(QStringLiteral("i")), 1);
    // Write permission is needed again for the temporary folder to be deleted with its contents.
    QFile::setPermissions(dir.filePath(QStringLiteral("config")), before);
    EXPECT_EQ(JsonPreferenceStore(path()).getInt(QStringLiteral("i")), 1);
}

// While alive, the kernel refuses to let this process grow any file beyond `bytes`, for root
// too: a save stops part-way, as when the disk fills or the machine stops mid-write.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        // Only the soft limit is lowered. The hard limit stays as it was, so the destructor may
        // raise the soft one again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
        savedSignal_ = std::signal(SIGXFSZ, SIG_IGN); // the write fails instead of killing us
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedSignal_);
    }

private:
    rlimit saved_{};
    void (*savedSignal_)(int) = nullptr;
};

TEST_F(PreferenceStoreTest, WriteCutShortKeepsPreviousFileAndState) {
    JsonPreferenceStore store(path());
    store.setString(QStringLiteral("s"), QStringLiteral("old"));
    {
        // The limit holds for the whole process, so it is kept to this one block and lifted before
        // the checks. The 8192 letters need at least 8192 bytes, well over 1024, while the earlier
        // file with the short value fits.
        const FileSizeLimit limit(1024);
        EXPECT_THROW(store.setString(QStringLiteral("s"), QString(8192, u'n')), StoreError);
    }
    EXPECT_EQ(store.getString(QStringLiteral("s")), QStringLiteral("old"));
    EXPECT_EQ(JsonPreferenceStore(path()).getString(QStringLiteral("s")), QStringLiteral("old"));
    // The half-written temporary file must be gone too, leaving one file in the folder.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("config"))).entryList(QDir::Files),
              QStringList{QStringLiteral("preferences.json")});
}

} // namespace

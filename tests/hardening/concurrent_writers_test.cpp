// Two processes saving the same packet into one folder at once, as a second app instance or the
// command-line tool beside the app would.
#include "storage/packet_object.h"
#include "storage/packet_store.h"
#include "tests/storage/storage_test_support.h"

#include <QProcess>
#include <QThread>

#include <atomic>

namespace {
constexpr int versionsPerWriter = 3;
constexpr int rounds = 200;
// A guard against a hung helper, never waited through by a passing test.
constexpr int hangGuardMs = 120'000;

class ConcurrentWritersTest : public StorageTest {
protected:
    // One seed (same Id and sealed content) in versions of other labels; each writer keeps one
    // version after another, which replaces the one file of the seed.
    QByteArray version(int n) const {
        return packetJsonUtf8(testPacket(QStringLiteral("shared"),
                                         QStringLiteral("2025-03-14T09:26:53Z"),
                                         QStringLiteral("version %1").arg(n)));
    }

    QString linesOfWriter(int writer) const {
        const QString path = folder(QStringLiteral("writer-%1.jsonl").arg(writer));
        QByteArray lines;
        for (int v = 0; v < versionsPerWriter; ++v)
            lines += version(writer * versionsPerWriter + v) + '\n';
        writeBytes(path, lines);
        return path;
    }

    bool isWholeVersion(const QByteArray& content) const {
        for (int n = 0; n < 2 * versionsPerWriter; ++n)
            if (content == version(n))
                return true;
        return false;
    }

    QString location = StorageTest::location(QStringLiteral("shared-stick"));
};

// Reads the file over and over until stopped, counting reads that are not a whole version.
class Reader : public QThread {
public:
    Reader(QString path, std::function<bool(const QByteArray&)> isWhole)
        : path_(std::move(path))
        , isWhole_(std::move(isWhole)) {}

    std::atomic<bool> stop{false};
    std::atomic<int> reads{0};
    std::atomic<int> damaged{0};

protected:
    void run() override {
        while (!stop) {
            ++reads;
            if (!isWhole_(readBytes(path_)))
                ++damaged;
        }
    }

private:
    QString path_;
    std::function<bool(const QByteArray&)> isWhole_;
};

// Each writer must save every time, and a reader must only ever find a whole version: a writer
// that renamed or removed the other's temporary file would fail, or publish a short file.
TEST_F(ConcurrentWritersTest, TwoWritersOfOneFileBothSaveEveryTimeAndOnlyWholeFilesAppear) {
    PacketStore(prefs).saveToLocations(packetFromJsonBytes(version(0)), {location});
    const QString path = packetFile(location, packetFromJsonBytes(version(0)));
    Reader reader(path, [this](const QByteArray& content) { return isWholeVersion(content); });
    reader.start();

    QProcess writers[2];
    for (int w = 0; w < 2; ++w)
        writers[w].start(QStringLiteral(QUILLMARK_SAVE_LOOP),
                         {QStringLiteral("--keep"), QStringLiteral("--rounds"),
                          QString::number(rounds), linesOfWriter(w), location});
    for (QProcess& writer : writers) {
        EXPECT_TRUE(writer.waitForFinished(hangGuardMs));
        EXPECT_EQ(writer.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().left(500).toStdString();
    }
    reader.stop = true;
    reader.wait();

    EXPECT_GT(reader.reads, 0);
    EXPECT_EQ(reader.damaged, 0) << "of " << reader.reads << " reads";
    EXPECT_TRUE(isWholeVersion(readBytes(path)));
    EXPECT_EQ(QDir(packetFolderOf(location)).entryList(QDir::Files),
              QStringList{QFileInfo(path).fileName()})
        << "no temporary file left";
}

} // namespace

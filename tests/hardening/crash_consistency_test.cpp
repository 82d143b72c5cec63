#include "storage/packet_object.h"
#include "storage/packet_store.h"
#include "tests/storage/storage_test_support.h"
#include "vault/packet_cipher.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>

#include <array>
#include <random>
#include <set>

namespace {
constexpr int packetCount = 3;
constexpr int versionCount = 3;
constexpr int lineCount = packetCount * versionCount;
constexpr int maxKillDelayMs = 25;
constexpr int maxSavesFirst = 2;
const QString password = QStringLiteral("crash test");

// Line n of the helper's cycle saves packet n % 3 in version n / 3: every packet file is
// replaced over and over by another complete version of itself.
int packetOfLine(long long n) {
    return static_cast<int>(n % lineCount % packetCount);
}
int versionOfLine(long long n) {
    return static_cast<int>(n % lineCount / packetCount);
}

struct Tally {
    int trials = 0;
    long long saves = 0;
    int killsWithLeftover = 0;
    int lost = 0;
    int corrupt = 0;
};

// Saves reported by the helper started with `arguments` and killed (SIGKILL) `delayMs` after it
// reported `savesFirst` saves. Waiting for reported saves, not only for time, keeps kills landing
// after saves on a loaded machine.
long long runHelperAndKill(const QStringList& arguments, int savesFirst, int delayMs) {
    QProcess helper;
    helper.start(QStringLiteral(QUILLMARK_SAVE_LOOP), arguments);
    QByteArray output;
    while (!output.contains("ready\n") && helper.waitForReadyRead())
        output += helper.readAllStandardOutput();
    EXPECT_TRUE(output.contains("ready\n")) << helper.readAllStandardError().toStdString();
    while (output.count("saved ") < savesFirst && helper.waitForReadyRead())
        output += helper.readAllStandardOutput();
    QThread::msleep(static_cast<unsigned long>(delayMs));
    helper.kill();
    helper.waitForFinished();
    output += helper.readAllStandardOutput();
    const qsizetype last = output.lastIndexOf("saved ");
    return last < 0 ? 0 : output.mid(last + 6).split('\n').first().toLongLong() + 1;
}

bool leftTemporaryFiles(const QStringList& locations) {
    for (const QString& location : locations)
        for (const QString& name : QDir(packetFolderOf(location)).entryList(QDir::Files))
            if (name.endsWith(temporarySuffix))
                return true;
    return false;
}

int trialCount() {
    const int fromEnvironment = qEnvironmentVariableIntValue("QUILLMARK_CRASH_TRIALS");
    return fromEnvironment > 0 ? fromEnvironment : 30;
}

// trialCount() kills, each after a random number of reported saves and a random delay:
// `killOnce(savesFirst, delayMs)` returns the saves the helper reported, and `check(reported,
// tally)` looks at the disk after each kill.
template <class KillOnce, class Check>
Tally runKillTrials(QRandomGenerator& random, KillOnce killOnce, Check check) {
    Tally tally;
    for (; tally.trials < trialCount(); ++tally.trials) {
        const long long reported =
            killOnce(random.bounded(maxSavesFirst + 1), random.bounded(maxKillDelayMs + 1));
        tally.saves += reported;
        check(reported, tally);
    }
    return tally;
}

// The helper saves packets in a loop and is killed (SIGKILL) at a random moment, many times.
// Afterwards every packet file holds a complete version, decryptable, that is either the last
// one reported saved or the one being written; the scan lists every packet once and ignores
// the temporary files left behind.
class CrashConsistencyTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        for (int k = 0; k < packetCount; ++k) {
            mnemonics[k] = QStringLiteral("abandon ability able about above absent absorb "
                                          "abstract absurd abuse access %1")
                               .arg(k);
            const SeedPacket first =
                encryptSeedNow(mnemonics[k], password, QStringLiteral("crash %1").arg(k), quick);
            for (int v = 0; v < versionCount; ++v) {
                // Versions of the same seed, told apart by their label; each kept version is
                // written over the seed's one file in each location.
                SeedPacket version = first;
                version.label = QStringLiteral("crash %1 version %2").arg(k).arg(v);
                texts[k][v] = packetJsonText(version).toUtf8();
            }
        }
        QFile lines(folder(QStringLiteral("lines.jsonl")));
        ASSERT_TRUE(lines.open(QIODevice::WriteOnly));
        for (int n = 0; n < lineCount; ++n)
            lines.write(texts[packetOfLine(n)][versionOfLine(n)] + '\n');
        select(locations);
        for (int k = 0; k < packetCount; ++k) {
            store.saveToLocations(packetFromJsonBytes(texts[k][0]), locations);
            for (int place = 0; place < locations.size(); ++place)
                onDisk[k][place] = 0;
        }
    }

    long long runHelperAndKill(int savesFirst, int delayMs) {
        return ::runHelperAndKill(
            QStringList{QStringLiteral("--keep"), folder(QStringLiteral("lines.jsonl"))} +
                locations,
            savesFirst, delayMs);
    }

    // The versions a file may hold after `reported` saves of this run: the last one reported
    // (or what was there before) and the one in flight.
    std::set<int> allowedVersions(int k, int place, long long reported) const {
        std::set<int> allowed;
        int last = onDisk[k][place];
        for (long long n = std::max(0LL, reported - lineCount); n < reported; ++n)
            if (packetOfLine(n) == k)
                last = versionOfLine(n);
        allowed.insert(last);
        if (packetOfLine(reported) == k)
            allowed.insert(versionOfLine(reported));
        return allowed;
    }

    void checkFiles(long long reported, Tally& tally) {
        tally.killsWithLeftover += leftTemporaryFiles(locations) ? 1 : 0;
        for (int place = 0; place < locations.size(); ++place) {
            const QString packetFolder = packetFolderOf(locations[place]);
            for (int k = 0; k < packetCount; ++k) {
                const QString path = packetFolder + QLatin1Char('/') +
                                     packetFileName(packetFromJsonBytes(texts[k][0]));
                if (!QFile::exists(path)) {
                    ++tally.lost;
                    continue;
                }
                const int version = versionHeld(k, readBytes(path));
                if (!allowedVersions(k, place, reported).contains(version) ||
                    !decryptsToItsMnemonic(k, path)) {
                    ++tally.corrupt;
                    ADD_FAILURE() << path.toStdString() << " holds version " << version;
                    continue;
                }
                onDisk[k][place] = version;
            }
        }
    }

    int versionHeld(int k, const QByteArray& content) const {
        for (int v = 0; v < versionCount; ++v)
            if (texts[k][v] == content)
                return v;
        return -1;
    }

    bool decryptsToItsMnemonic(int k, const QString& path) const {
        try {
            return decryptPacketNow(packetFromJsonBytes(readBytes(path)), password) == mnemonics[k];
        } catch (const std::exception&) {
            return false;
        }
    }

    void checkScan(Tally& tally) const {
        const QList<SeedPacket> listed = store.loadAllPackets();
        tally.lost += packetCount - static_cast<int>(listed.size());
        for (const SeedPacket& packet : listed) {
            const int k = indexOfId(packet.id);
            if (k < 0 || versionHeld(k, packetJsonText(withoutRunTimeFields(packet)).toUtf8()) < 0)
                ++tally.corrupt;
        }
    }

    int indexOfId(const QString& id) const {
        for (int k = 0; k < packetCount; ++k)
            if (packetFromJsonBytes(texts[k][0]).id == id)
                return k;
        return -1;
    }

    const EncryptOptions quick{1000, systemUtcNow};
    QStringList locations{location(QStringLiteral("first")), location(QStringLiteral("second"))};
    PacketStore store{prefs};
    std::array<QString, packetCount> mnemonics;
    std::array<std::array<QByteArray, versionCount>, packetCount> texts;
    std::array<std::array<int, 2>, packetCount> onDisk{};
};

TEST_F(CrashConsistencyTest, KilledWhileSavingEveryFileStaysWholeAndDecryptable) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("random seed " + std::to_string(seed));
    QRandomGenerator random(seed);
    const Tally tally = runKillTrials(
        random,
        [this](int savesFirst, int delayMs) { return runHelperAndKill(savesFirst, delayMs); },
        [this](long long reported, Tally& counts) {
            checkFiles(reported, counts);
            checkScan(counts);
        });
    std::printf("crash consistency: %d trials, %lld saves completed, %d kills left a temporary "
                "file, %d lost, %d corrupt\n",
                tally.trials, tally.saves, tally.killsWithLeftover, tally.lost, tally.corrupt);
    EXPECT_EQ(tally.lost, 0);
    EXPECT_EQ(tally.corrupt, 0);
    EXPECT_GT(tally.saves, 0) << "no kill ever landed after a save";
}

// The helper imports a backup in batches of packets that are not stored yet, from empty folders,
// and is killed at a random moment. Every packet of a batch it reported imported is in every
// location, whole; a packet of the batch in flight is whole or absent; the scan lists each once.
class ImportCrashTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        QFile lines(backupLines);
        ASSERT_TRUE(lines.open(QIODevice::WriteOnly));
        for (int i = 0; i < importedCount; ++i) {
            const SeedPacket packet = encryptSeedNow(
                QStringLiteral("abandon ability able about above absent absorb abstract %1").arg(i),
                password, QStringLiteral("import %1").arg(i), quick);
            texts.append(packetJsonUtf8(packet));
            names.append(packetFileName(packet));
            lines.write(texts.last() + '\n');
        }
    }

    long long importAndKill(int savesFirst, int delayMs) {
        for (const QString& location : locations)
            QDir(packetFolderOf(location)).removeRecursively();
        return runHelperAndKill(
            QStringList{QStringLiteral("--import"), QString::number(batchSize), backupLines} +
                locations,
            savesFirst, delayMs);
    }

    void check(long long reported, Tally& tally) {
        tally.killsWithLeftover += leftTemporaryFiles(locations) ? 1 : 0;
        const qsizetype imported = std::min<qsizetype>(reported * batchSize, importedCount);
        QSet<qsizetype> present;
        for (const QString& location : locations) {
            for (qsizetype i = 0; i < importedCount; ++i) {
                const QString path = packetFolderOf(location) + QLatin1Char('/') + names[i];
                if (!QFile::exists(path)) {
                    tally.lost += i < imported ? 1 : 0;
                    continue;
                }
                present.insert(i);
                if (readBytes(path) != texts[i]) {
                    ++tally.corrupt;
                    ADD_FAILURE() << path.toStdString() << " is not the imported packet";
                }
            }
        }
        const QList<SeedPacket> listed = PacketStore(prefs).loadPacketsFrom(locations);
        tally.lost += static_cast<int>(present.size() - listed.size());
        for (const SeedPacket& packet : listed)
            if (!texts.contains(packetJsonUtf8(withoutRunTimeFields(packet))))
                ++tally.corrupt;
    }

    static constexpr int importedCount = 40;
    static constexpr int batchSize = 10;
    const EncryptOptions quick{1000, systemUtcNow};
    const QString backupLines = folder(QStringLiteral("backup.jsonl"));
    QStringList locations{location(QStringLiteral("first")), location(QStringLiteral("second"))};
    QList<QByteArray> texts;
    QStringList names;
};

TEST_F(ImportCrashTest, KilledWhileImportingNoReportedPacketIsLostOrDamaged) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("random seed " + std::to_string(seed));
    QRandomGenerator random(seed);
    const Tally tally = runKillTrials(
        random, [this](int savesFirst, int delayMs) { return importAndKill(savesFirst, delayMs); },
        [this](long long reported, Tally& counts) { check(reported, counts); });
    std::printf("crash consistency of the import: %d trials, %lld batches of %d packets "
                "completed, %d kills left a temporary file, %d lost, %d corrupt\n",
                tally.trials, tally.saves, batchSize, tally.killsWithLeftover, tally.lost,
                tally.corrupt);
    EXPECT_EQ(tally.lost, 0);
    EXPECT_EQ(tally.corrupt, 0);
    EXPECT_GT(tally.saves, 0) << "no kill ever landed after an import";
}

} // namespace

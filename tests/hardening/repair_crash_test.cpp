// Copy repair killed at random moments: `quillmark-cli check --repair` over three folders that
// each lack or hold reformatted copies of some packets, killed (SIGKILL) while it writes, again
// and again. No packet may ever be lost from every folder, no file may be left partial, and a
// repair run to its end must leave every folder whole.
#include "storage/packet_files.h"
#include "storage/seed_identity.h"
#include "tests/storage/storage_test_support.h"
#include "vault/packet_cipher.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>
#include <random>

namespace {
constexpr int packetCount = 200;
constexpr int damagedPerTrial = 40;
const QString password = QStringLiteral("repair crash");

int trialCount() {
    const int fromEnvironment = qEnvironmentVariableIntValue("QUILLMARK_CRASH_TRIALS");
    return fromEnvironment > 0 ? fromEnvironment : 20;
}

class RepairCrashTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        const EncryptOptions quick{1000, systemUtcNow};
        for (int k = 0; k < packetCount; ++k) {
            packets.append(encryptSeedNow(QStringLiteral("abandon ability able about above absent "
                                                         "absorb abstract absurd abuse access %1")
                                              .arg(k),
                                          password, QStringLiteral("repair %1").arg(k), quick));
            for (const QString& location : locations)
                writeBytes(packetFile(location, packets.last()),
                           packetJsonText(packets.last()).toUtf8());
        }
    }

    // Some packets lose their copy in one folder (never the last one), others get it back in
    // another layout.
    void damage(QRandomGenerator& random) {
        for (int n = 0; n < damagedPerTrial; ++n) {
            const SeedPacket& packet = packets[random.bounded(packetCount)];
            const QString file = packetFile(locations[random.bounded(3)], packet);
            if (random.bounded(2) == 0 && copiesOf(packet) > 1)
                QFile::remove(file);
            else if (QFile::exists(file))
                writeBytes(file, packetJsonPretty(packet).toUtf8());
        }
    }

    int copiesOf(const SeedPacket& packet) const {
        int copies = 0;
        for (const QString& location : locations) {
            const std::optional<SeedPacket> read =
                readPacketFile(diskFiles(), packetFile(location, packet));
            copies += read && sameCopy(*read, packet) ? 1 : 0;
        }
        return copies;
    }

    int runRepair(int killAfterMs = -1) const {
        QProcess cli;
        cli.start(QStringLiteral(QUILLMARK_CLI),
                  QStringList{QStringLiteral("check")} + locations + QStringList{"--repair"});
        if (killAfterMs >= 0) {
            QThread::msleep(static_cast<unsigned long>(killAfterMs));
            cli.kill();
        }
        cli.waitForFinished(-1);
        return cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
    }

    // Every packet file is whole: a copy of one of our packets, in one layout or the other.
    int partialFiles() const {
        int partial = 0;
        for (const QString& location : locations) {
            const QDir folder(packetFolderOf(location));
            for (const QString& name : folder.entryList({QStringLiteral("*.json")}, QDir::Files)) {
                const std::optional<SeedPacket> read =
                    readPacketFile(diskFiles(), folder.filePath(name));
                partial += read && indexOf(*read) >= 0 ? 0 : 1;
            }
        }
        return partial;
    }

    // Packets that no folder holds the same copy of any more.
    int lostPackets() const {
        return static_cast<int>(
            std::count_if(packets.begin(), packets.end(),
                          [this](const SeedPacket& p) { return copiesOf(p) == 0; }));
    }

    int indexOf(const SeedPacket& read) const {
        for (int k = 0; k < packetCount; ++k)
            if (sameCopy(read, packets[k]))
                return k;
        return -1;
    }

    QStringList locations{folder(QStringLiteral("docs")), folder(QStringLiteral("usb1")),
                          folder(QStringLiteral("usb2"))};
    QList<SeedPacket> packets;
};

TEST_F(RepairCrashTest, KilledWhileRepairingEveryPacketStillOpensAndAFinalRepairCompletes) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("random seed " + std::to_string(seed));
    QRandomGenerator random(seed);
    // How long one whole repair takes here, so that the kills land all along it.
    damage(random);
    QElapsedTimer timer;
    timer.start();
    ASSERT_EQ(runRepair(), 0);
    const int wholeRunMs = static_cast<int>(timer.elapsed());

    int partial = 0;
    int lost = 0;
    for (int trial = 0; trial < trialCount(); ++trial) {
        damage(random);
        runRepair(random.bounded(wholeRunMs + 1));
        partial += partialFiles();
        lost += lostPackets();
    }
    std::printf("repair crash trials: %d kills over a %d ms repair, %d partial files, %d lost\n",
                trialCount(), wholeRunMs, partial, lost);
    EXPECT_EQ(partial, 0);
    EXPECT_EQ(lost, 0);

    EXPECT_EQ(runRepair(), 0) << "a final repair completes";
    EXPECT_EQ(runRepair(), 0) << "and leaves nothing to repair";
    const SeedPacket& sample = packets[random.bounded(packetCount)];
    const std::optional<SeedPacket> read =
        readPacketFile(diskFiles(), packetFile(locations[random.bounded(3)], sample));
    ASSERT_TRUE(read);
    EXPECT_EQ(decryptPacketNow(*read, password), decryptPacketNow(sample, password));
}

} // namespace

// loadAllPackets over 10 000 packet files in 3 locations, next to merely listing and reading the
// same files, so the cost of parsing and de-duplicating shows against the file system's own. The
// scan works on every core: its wall time is what the user waits, its CPU time (all threads) is
// what it costs. Then the most heap a scan of 10 000 packets holds at once, against the heap of
// the list it returns.
#include "bench/fake_packets.h"
#include "bench/heap_meter.h"
#include "storage/packet_store.h"
#include "storage/storage_location.h"
#include "tests/fakes/memory_preference_store.h"
#include "vault/seed_packet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int packetCount = 5000;   // in location 0; half of them in location 1, half in 2
constexpr int scannedCount = 10000; // one file each, for the peak memory of a scan

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Three locations holding 10 000 packet files, written once for every benchmark.
struct PacketFolders {
    QTemporaryDir root;
    QStringList locations;

    PacketFolders() {
        qputenv("HOME", root.path().toLocal8Bit()); // empty documents and downloads folders
        for (int i = 0; i < 3; ++i) {
            locations.append(root.filePath(QStringLiteral("location%1").arg(i)));
            QDir().mkpath(packetFolderOf(locations.last()));
        }
        for (int i = 0; i < packetCount; ++i) {
            const SeedPacket packet = fakePacket(i);
            const QString name = QLatin1Char('/') + packetFileName(packet);
            const QByteArray content = packetJsonUtf8(packet);
            writeFile(packetFolderOf(locations[0]) + name, content);
            writeFile(packetFolderOf(locations[1 + i % 2]) + name, content);
        }
    }
};

PacketFolders& folders() {
    static PacketFolders instance;
    return instance;
}

void BM_ReadPacketFiles(benchmark::State& state) {
    const QStringList locations = folders().locations;
    for (auto _ : state) {
        qsizetype bytes = 0;
        int files = 0;
        for (const QString& location : locations) {
            const QString folder = packetFolderOf(location) + QLatin1Char('/');
            for (const QString& name : diskFiles().fileNames(folder)) {
                bytes += diskFiles().read(folder + name, maxPacketFileBytes).size();
                ++files;
            }
        }
        benchmark::DoNotOptimize(bytes);
        state.counters["files"] = files;
    }
}
BENCHMARK(BM_ReadPacketFiles)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_LoadAllPackets(benchmark::State& state) {
    MemoryPreferenceStore prefs;
    prefs.setStringList(QStringLiteral("storage_selected_paths"), folders().locations);
    prefs.setBool(QStringLiteral("storage_migrated_v2"), true);
    const PacketStore store(prefs);
    for (auto _ : state) {
        const QList<SeedPacket> packets = store.loadAllPackets();
        if (packets.size() != packetCount)
            state.SkipWithError("wrong packet count");
        benchmark::DoNotOptimize(packets);
    }
}
BENCHMARK(BM_LoadAllPackets)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// 10 000 packets, one file each, in one location.
struct TenThousandPackets {
    QTemporaryDir root;
    QString location = root.filePath(QStringLiteral("location"));

    TenThousandPackets() {
        QDir().mkpath(packetFolderOf(location));
        for (int i = 0; i < scannedCount; ++i) {
            const SeedPacket packet = fakePacket(i);
            writeFile(packetFolderOf(location) + QLatin1Char('/') + packetFileName(packet),
                      packetJsonUtf8(packet));
        }
    }
};

// peak_MB: the most heap the scan held at once beyond what was held before it; result_MB: the
// heap the returned list holds; peak_ratio: the two divided (goal: under 2). The time is no
// figure of interest here: BM_LoadAllPackets times the scan.
void BM_ScanPeakMemory(benchmark::State& state) {
    static TenThousandPackets folder;
    MemoryPreferenceStore prefs;
    const PacketStore store(prefs);
    for (auto _ : state) {
        heap_meter::start();
        const QList<SeedPacket> packets = store.loadPacketsFrom({folder.location});
        heap_meter::stop();
        const double peak = static_cast<double>(heap_meter::peak());
        const double result = static_cast<double>(heap_meter::live());
        if (packets.size() != scannedCount)
            state.SkipWithError("wrong packet count");
        state.counters["peak_MB"] = peak / 1e6;
        state.counters["result_MB"] = result / 1e6;
        state.counters["peak_ratio"] = peak / result;
    }
}
BENCHMARK(BM_ScanPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();

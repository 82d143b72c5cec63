// Importing a backup of 2 000 packets into 2 locations: the import as it is (one batch, one flush
// of the disk) next to saving each packet in turn, two fsyncs per file, as the import did before.
// Both start from empty folders and check the stored packets first. Disk flushes are wall time.
#include "bench/fake_packets.h"
#include "storage/packet_import.h"
#include "storage/packet_store.h"
#include "storage/storage_location.h"
#include "tests/fakes/memory_preference_store.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int packetCount = 2000;

const QList<SeedPacket>& backup() {
    static const QList<SeedPacket> packets = [] {
        QList<SeedPacket> made;
        for (int i = 0; i < packetCount; ++i)
            made.append(fakePacket(i));
        return made;
    }();
    return packets;
}

// Runs `import` into two fresh, empty locations; only the import is timed.
template <typename Import> void timeImports(benchmark::State& state, Import import) {
    MemoryPreferenceStore prefs;
    const PacketStore store(prefs);
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir root;
        const QStringList locations = {root.filePath(QStringLiteral("a")),
                                       root.filePath(QStringLiteral("b"))};
        for (const QString& location : locations)
            QDir().mkpath(location); // no write makes a location
        state.ResumeTiming();
        import(store, locations);
        state.PauseTiming();
        if (countPacketFiles(locations[0]) != packetCount)
            state.SkipWithError("wrong packet count");
        root.remove();
        state.ResumeTiming();
    }
}

void BM_ImportBatched(benchmark::State& state) {
    timeImports(state, [](const PacketStore& store, const QStringList& locations) {
        importPacketsInto(backup(), store, locations);
    });
}
BENCHMARK(BM_ImportBatched)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_ImportOneFileAtATime(benchmark::State& state) {
    timeImports(state, [](const PacketStore& store, const QStringList& locations) {
        benchmark::DoNotOptimize(store.loadPacketsFrom(locations));
        for (const SeedPacket& packet : backup())
            store.saveToLocations(packet, locations);
    });
}
// About 15 s a run: three runs are enough to take a median.
BENCHMARK(BM_ImportOneFileAtATime)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);

} // namespace

BENCHMARK_MAIN();

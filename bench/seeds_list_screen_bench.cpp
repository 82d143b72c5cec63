// The seeds list over 10 000 packets in three locations: the time from a change of the packet
// counter to the new list on screen, and the longest time the UI thread did not answer during
// it (goal: no stall above 50 ms; reading and parsing run on a worker, the UI thread only swaps
// the list in and lays out the cards in batches).
#include "bench/event_loop_gap.h"
#include "bench/fake_packets.h"
#include "browse/ui/seed_list_model.h"
#include "browse/ui/seeds_list_screen.h"
#include "platform/service_registry.h"
#include "storage/packets_changed.h"
#include "storage/storage_location.h"
#include "tests/fakes/memory_preference_store.h"
#include "vault/seed_packet.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr int packetCount = 10000;
constexpr int locationCount = 3;
// How long the loop keeps running after the list is shown, so the batched layout of the cards
// counts towards the longest stall.
constexpr int settleMs = 300;

// 10 000 packet files spread over three locations, written once.
struct PacketFolders {
    QTemporaryDir root;
    QStringList locations;

    PacketFolders() {
        qputenv("HOME", root.path().toLocal8Bit());
        for (int i = 0; i < locationCount; ++i) {
            locations.append(root.filePath(QStringLiteral("location%1").arg(i)));
            QDir().mkpath(packetFolderOf(locations.last()));
        }
        for (int i = 0; i < packetCount; ++i) {
            const SeedPacket packet = fakePacket(i);
            QFile file(packetFolderOf(locations[i % locationCount]) + QLatin1Char('/') +
                       packetFileName(packet));
            if (!file.open(QIODevice::WriteOnly))
                qFatal("cannot write %s", qPrintable(file.fileName()));
            file.write(packetJsonText(packet).toUtf8());
        }
    }
};

void BM_SeedsListReload(benchmark::State& state) {
    static PacketFolders folders;
    auto prefs = std::make_shared<MemoryPreferenceStore>();
    prefs->setStringList(QStringLiteral("storage_selected_paths"), folders.locations);
    prefs->setBool(QStringLiteral("storage_migrated_v2"), true);
    services().clear();
    services().add<PreferenceStore>(prefs);

    SeedsListScreen screen;
    screen.resize(1000, 760);
    screen.show();
    QEventLoop loop;
    QObject::connect(&screen, &SeedsListScreen::packetsShown, &loop, &QEventLoop::quit);
    loop.exec(); // the first load

    EventLoopGapMeter stalls(0); // every turn of the loop
    qint64 longestStall = 0;
    for (auto _ : state) {
        QElapsedTimer shown;
        stalls.start();
        shown.start();
        packetsChanged().increment();
        loop.exec();
        screen.repaint(); // the first cards drawn
        state.SetIterationTime(static_cast<double>(shown.nsecsElapsed()) / 1e9);
        QTimer::singleShot(settleMs, &loop, &QEventLoop::quit);
        loop.exec();
        longestStall = std::max(longestStall, stalls.stop());
        if (screen.model().rowCount() != packetCount)
            state.SkipWithError("wrong packet count");
    }
    state.counters["max_gap_ms"] = static_cast<double>(longestStall);
    services().clear();
}
BENCHMARK(BM_SeedsListReload)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

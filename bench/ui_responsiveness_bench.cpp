// The event loop of the thread that draws the screens keeps answering while a packet is
// encrypted with 600 000 iterations: a 10 ms timer ticks on it during the whole derivation, and
// the longest gap between two ticks is reported as max_gap_ms (target: at most 50 ms).
#include "vault/packet_cipher.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {
const QString mnemonic = QStringLiteral(
    "abandon ability able about above absent absorb abstract absurd abuse access accident");

void EncryptWhileTheEventLoopTicks(benchmark::State& state) {
    qint64 maxGapMs = 0;
    for (auto _ : state) {
        QEventLoop loop;
        QElapsedTimer sinceLastTick;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticker, &QTimer::timeout,
                         [&] { maxGapMs = std::max(maxGapMs, sinceLastTick.restart()); });
        QFutureWatcher<SeedPacket> watcher;
        QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
        sinceLastTick.start();
        ticker.start(10);
        watcher.setFuture(
            encryptSeed(mnemonic, QStringLiteral("correct horse 9"), QStringLiteral("bench")));
        loop.exec();
        maxGapMs = std::max(maxGapMs, sinceLastTick.elapsed());
    }
    state.counters["max_gap_ms"] = double(maxGapMs);
}
BENCHMARK(EncryptWhileTheEventLoopTicks)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

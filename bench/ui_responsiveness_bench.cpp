// The event loop of the thread that draws the screens keeps answering while the app works: a
// 5 ms timer ticks on it during each operation, and the longest time between two ticks is
// reported as max_gap_ms (target: at most 50 ms).
// - an encryption with 600 000 iterations;
// - a language switch and a theme switch with the whole app alive: the shell and its four tabs,
//   the encrypt and the decrypt screen pushed above it.
#include "app/startup.h"
#include "bench/event_loop_gap.h"
#include "i18n/translate.h"
#include "lock/clock.h"
#include "platform/service_registry.h"
#include "settings/preferences.h"
#include "tests/fakes/fake_window_manager.h"
#include "tests/fakes/memory_preference_store.h"
#include "tests/fakes/memory_secure_store.h"
#include "ui/navigator.h"
#include "ui/theme_state.h"
#include "vault/packet_cipher.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {
const QString mnemonic = QStringLiteral(
    "abandon ability able about above absent absorb abstract absurd abuse access accident");
// How long the loop keeps running after an operation, so that repaints and deferred work it
// caused count too.
constexpr int settleMs = 200;
constexpr int tickMs = 5;

// Runs the event loop for `settleMs` after `operation` ran from it; the longest gap.
qint64 longestGapAround(const std::function<void()>& operation) {
    EventLoopGapMeter meter(tickMs);
    QEventLoop loop;
    meter.start();
    QTimer::singleShot(0, &loop, operation);
    QTimer::singleShot(settleMs, &loop, &QEventLoop::quit);
    loop.exec();
    return meter.stop();
}

void EncryptWhileTheEventLoopTicks(benchmark::State& state) {
    qint64 maxGapMs = 0;
    for (auto _ : state) {
        EventLoopGapMeter meter(tickMs);
        QEventLoop loop;
        QFutureWatcher<SeedPacket> watcher;
        QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
        meter.start();
        watcher.setFuture(
            encryptSeed(mnemonic, QStringLiteral("correct horse 9"), QStringLiteral("bench")));
        loop.exec();
        maxGapMs = std::max(maxGapMs, meter.stop());
    }
    state.counters["max_gap_ms"] = double(maxGapMs);
}
BENCHMARK(EncryptWhileTheEventLoopTicks)->Unit(benchmark::kMillisecond)->Iterations(3);

// The app as a returning user without lock finds it, on in-memory stores, with every screen
// made: the shell's four tabs and the two workflows pushed above it.
class WholeApp {
public:
    WholeApp() {
        qputenv("HOME", home_.path().toLocal8Bit());
        QDir(home_.path()).mkpath(QStringLiteral("Documents"));
        services().clear();
        services().add<PreferenceStore>(prefs_);
        services().add<SecureStore>(std::make_shared<MemorySecureStore>());
        services().add<WindowManager>(std::make_shared<FakeWindowManager>());
        writePref(*prefs_, prefs::onboardingDone, true);
        writePref(*prefs_, prefs::lockSetupDone, true);
        writePref(*prefs_, prefs::storageMigratedV2, true);
        runStartup(window_);
        window_.resize(1300, 860);
        window_.show();
        settle();
        navigator().openEncrypt();
        navigator().openDecrypt();
        settle();
    }
    ~WholeApp() { services().clear(); }

private:
    static void settle() {
        QEventLoop loop;
        QTimer::singleShot(settleMs, &loop, &QEventLoop::quit);
        loop.exec();
    }

    QTemporaryDir home_;
    std::shared_ptr<MemoryPreferenceStore> prefs_ = std::make_shared<MemoryPreferenceStore>();
    QMainWindow window_;
};

void LanguageSwitchWithEveryScreenAlive(benchmark::State& state) {
    WholeApp app;
    qint64 maxGapMs = 0;
    int next = 0;
    const QStringList languages{QStringLiteral("en"), QStringLiteral("es"), QStringLiteral("fr")};
    for (auto _ : state)
        maxGapMs = std::max(
            maxGapMs, longestGapAround([&] { setLanguage(languages[next++ % languages.size()]); }));
    state.counters["max_gap_ms"] = double(maxGapMs);
}
BENCHMARK(LanguageSwitchWithEveryScreenAlive)->Unit(benchmark::kMillisecond)->Iterations(3);

void ThemeSwitchWithEveryScreenAlive(benchmark::State& state) {
    WholeApp app;
    qint64 maxGapMs = 0;
    for (auto _ : state)
        maxGapMs =
            std::max(maxGapMs,
                     longestGapAround([] { darkModeNotifier().set(!darkModeNotifier().value()); }));
    state.counters["max_gap_ms"] = double(maxGapMs);
}
BENCHMARK(ThemeSwitchWithEveryScreenAlive)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

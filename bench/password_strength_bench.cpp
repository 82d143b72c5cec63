// The password meter's estimate, which runs on every key press in the encrypt screen: zxcvbn
// with the packet's label and seed as its own words, then the French and Spanish word check, on
// 64-character passwords of each kind zxcvbn works hardest on (goal: under 4 ms a call).
#include "workflows/local_words.h"
#include "workflows/password_strength.h"

#include <benchmark/benchmark.h>

namespace {
const QStringList userTexts{QStringLiteral("Cold wallet"),
                            QStringLiteral("abandon ability able about above absent absorb "
                                           "abstract absurd abuse access accident")};

void MeasurePassword64(benchmark::State& state, const QString& password) {
    loadLocalWords(); // the screen reads the list on a worker when it opens
    for (auto _ : state)
        benchmark::DoNotOptimize(measurePassword(password, userTexts));
}

void configure(benchmark::internal::Benchmark* bench) {
    bench->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
}

BENCHMARK_CAPTURE(MeasurePassword64, Printable,
                  QStringLiteral("j3Kd!9x@Lq2#Vm8Zr5$Tw1^Hn7&Bp4*Fs6(Gc0)Yu2-Ek9+Wa3=Zo8?Xi1<Lv5>"))
    ->Apply(configure);
BENCHMARK_CAPTURE(MeasurePassword64, Words,
                  QStringLiteral("orbit kettle sandal lantern motdepasse contrasena soleil amor 9"))
    ->Apply(configure);
BENCHMARK_CAPTURE(MeasurePassword64, Repeats, QString(64, QLatin1Char('a')))->Apply(configure);
BENCHMARK_CAPTURE(MeasurePassword64, KeyboardWalk,
                  QStringLiteral("1qaz2wsx3edc4rfv5tgb6yhn7ujm8ik,9ol.0p;/1qaz2wsx3edc4rfv5tgb6yh"))
    ->Apply(configure);
} // namespace

BENCHMARK_MAIN();

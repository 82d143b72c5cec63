// Splitting a 256-bit seed entropy into 16 shares of which all 16 are needed, and bringing it
// back from them, with the iteration exponent 0 (10000 PBKDF2-HMAC-SHA256 iterations over the
// cipher's four rounds): the goal is under 100 ms for the combination. From parsed shares, and
// from their words (the checksum of each share included).
#include "shares/share_format.h"
#include "shares/share_sets.h"

#include <QStringList>

#include <benchmark/benchmark.h>

namespace {
const SplitPlan sixteenOfSixteen{1, {{16, 16}}, 0};

SecretBytes entropy() {
    SecretBytes bytes(32);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes.data()[i] = static_cast<unsigned char>(i * 13 + 5);
    return bytes;
}

std::vector<Share> sixteenShares() {
    std::vector<std::vector<Share>> set = generateShares(sixteenOfSixteen, entropy(), "");
    return std::move(set.front());
}

void configure(benchmark::internal::Benchmark* bench) {
    bench->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
}

void splitSixteen(benchmark::State& state) {
    const SecretBytes secret = entropy();
    for (auto _ : state)
        benchmark::DoNotOptimize(generateShares(sixteenOfSixteen, secret, "").size());
}
BENCHMARK(splitSixteen)->Apply(configure);

void combineSixteen(benchmark::State& state) {
    const std::vector<Share> shares = sixteenShares();
    for (auto _ : state)
        benchmark::DoNotOptimize(combineShares(shares, "").size());
}
BENCHMARK(combineSixteen)->Apply(configure);

void combineSixteenFromWords(benchmark::State& state) {
    QStringList texts;
    for (const Share& share : sixteenShares())
        texts.append(shareMnemonic(share));
    for (auto _ : state) {
        std::vector<Share> shares;
        for (qsizetype i = 0; i < texts.size(); ++i)
            shares.push_back(readShare(texts[i], static_cast<int>(i + 1)));
        benchmark::DoNotOptimize(combineShares(shares, "").size());
    }
}
BENCHMARK(combineSixteenFromWords)->Apply(configure);
} // namespace

BENCHMARK_MAIN();

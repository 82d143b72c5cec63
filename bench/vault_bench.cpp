// Key derivation speed: deriveKey and hashPin against OpenSSL's PBKDF2 with the same inputs, and
// against their bound, the bare compressions alone (two per iteration). And the live check of
// a typed 24-word mnemonic (lists, checksum, typo hints), which runs as the user types, and the
// wallet fingerprint the encrypt screen shows once the phrase is valid.
#include "lock/pin_hash.h"
#include "vault/mnemonic_check.h"
#include "vault/packet_cipher.h"
#include "vault/wallet_fingerprint.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <benchmark/benchmark.h>

namespace {
const int keyIterations = EncryptOptions{}.iterations;
constexpr int keyBytes = 32;
const QByteArray salt = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
const QString password = QStringLiteral("correct horse battery staple");
const QString pin = QStringLiteral("482916");

void configure(benchmark::internal::Benchmark* bench) {
    bench->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
}

void openSslPbkdf2(benchmark::State& state, const QString& secret, const EVP_MD* digest,
                   int iterations, int length) {
    const QByteArray utf8 = secret.toUtf8();
    unsigned char out[64];
    for (auto _ : state) {
        PKCS5_PBKDF2_HMAC(utf8.constData(), static_cast<int>(utf8.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()),
                          static_cast<int>(salt.size()), iterations, digest, length, out);
        benchmark::DoNotOptimize(out);
    }
}

// The bound is `count` compressions in one chain: each block is read from the context itself, so
// it starts with the state the previous compression wrote. Like PBKDF2, where every block is the
// previous digest, no compression can start before the one before it has finished, and nothing
// else is done in between. Compressing one fixed block instead lets the processor prepare the
// next block's message schedule while the current one runs, which no PBKDF2 can do; that run is
// kept as the "FixedBlock" figure to show the difference.
// The low-level SHA API is deprecated in OpenSSL 3 but is the only way to time bare
// compressions.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
template <class Context, auto init, auto transform, int blockSize>
void bareCompressions(benchmark::State& state, int count, bool chained) {
    static_assert(sizeof(Context) >= blockSize);
    Context context;
    init(&context);
    alignas(16) unsigned char fixedBlock[blockSize] = {1, 2, 3};
    const unsigned char* block =
        chained ? reinterpret_cast<const unsigned char*>(&context) : fixedBlock;
    for (auto _ : state) {
        for (int i = 0; i < count; ++i)
            transform(&context, block);
        benchmark::DoNotOptimize(context);
    }
}

void sha512Compressions(benchmark::State& state, bool chained) {
    bareCompressions<SHA512_CTX, SHA512_Init, SHA512_Transform, SHA512_CBLOCK>(
        state, 2 * keyIterations, chained);
}
void sha256Compressions(benchmark::State& state, bool chained) {
    bareCompressions<SHA256_CTX, SHA256_Init, SHA256_Transform, SHA256_CBLOCK>(
        state, 2 * pinHashIterations, chained);
}
#pragma GCC diagnostic pop

void DeriveKey(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(deriveKey(password, salt, keyIterations).data());
}
void DeriveKeyOpenSsl(benchmark::State& state) {
    openSslPbkdf2(state, password, EVP_sha512(), keyIterations, keyBytes);
}
void DeriveKeyBound(benchmark::State& state) {
    sha512Compressions(state, true);
}
void DeriveKeyFixedBlock(benchmark::State& state) {
    sha512Compressions(state, false);
}

void HashPin(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(hashPin(pin, salt));
}
void HashPinOpenSsl(benchmark::State& state) {
    openSslPbkdf2(state, pin, EVP_sha256(), pinHashIterations, pinHashBytes);
}
void HashPinBound(benchmark::State& state) {
    sha256Compressions(state, true);
}
void HashPinFixedBlock(benchmark::State& state) {
    sha256Compressions(state, false);
}
// A valid 24-word phrase, and the same with three words mistyped (each gets its hints).
const QString phrase24 = QStringLiteral(
    "void come effort suffer camp survey warrior heavy shoot primary clutch crush open amazing "
    "screen patrol group space point ten exist slush involve unfold");
const QString phrase24Typos = QString(phrase24)
                                  .replace(QStringLiteral("effort"), QStringLiteral("efort"))
                                  .replace(QStringLiteral("patrol"), QStringLiteral("patorl"))
                                  .replace(QStringLiteral("unfold"), QStringLiteral("unfodl"));

void MnemonicCheck24(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(checkMnemonic(phrase24));
}
void MnemonicCheck24Typos(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(checkMnemonic(phrase24Typos));
}
void WalletFingerprint24(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(walletFingerprint(phrase24, password));
}
void configureCheck(benchmark::internal::Benchmark* bench) {
    bench->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
}
} // namespace

BENCHMARK(MnemonicCheck24)->Apply(configureCheck);
BENCHMARK(MnemonicCheck24Typos)->Apply(configureCheck);
BENCHMARK(WalletFingerprint24)->Apply(configureCheck);
BENCHMARK(DeriveKey)->Apply(configure);
BENCHMARK(DeriveKeyOpenSsl)->Apply(configure);
BENCHMARK(DeriveKeyBound)->Apply(configure);
BENCHMARK(DeriveKeyFixedBlock)->Apply(configure);
BENCHMARK(HashPin)->Apply(configure);
BENCHMARK(HashPinOpenSsl)->Apply(configure);
BENCHMARK(HashPinBound)->Apply(configure);
BENCHMARK(HashPinFixedBlock)->Apply(configure);

BENCHMARK_MAIN();

// Key derivation speed: Quillmark's PBKDF2 against OpenSSL's, and against the bound of two bare
// compressions per iteration.
#include "vault/packet_cipher.h"
#include "vault/pbkdf2.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <benchmark/benchmark.h>

namespace {
constexpr int sha512Iterations = 600000;
constexpr int sha256Iterations = 100000;
const QByteArray salt = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
const QString password = QStringLiteral("correct horse battery staple");

void configure(benchmark::internal::Benchmark* bench) {
    bench->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
}

void openSslPbkdf2(benchmark::State& state, const EVP_MD* digest, int iterations, int length) {
    const QByteArray utf8 = password.toUtf8();
    unsigned char out[64];
    for (auto _ : state) {
        PKCS5_PBKDF2_HMAC(utf8.constData(), static_cast<int>(utf8.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()),
                          static_cast<int>(salt.size()), iterations, digest, length, out);
        benchmark::DoNotOptimize(out);
    }
}

// The low-level SHA API is deprecated in OpenSSL 3 but is the only way to time bare
// compressions, which is what the derivation is measured against.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
template <class Context, auto init, auto transform, int blockSize>
void bareCompressions(benchmark::State& state, int count) {
    Context context;
    init(&context);
    alignas(16) unsigned char block[blockSize] = {1, 2, 3};
    for (auto _ : state) {
        for (int i = 0; i < count; ++i)
            transform(&context, block);
        benchmark::DoNotOptimize(context);
    }
}
#pragma GCC diagnostic pop

void Sha512Pbkdf2Quillmark(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(deriveKey(password, salt, sha512Iterations).data());
}
void Sha512Pbkdf2OpenSsl(benchmark::State& state) {
    openSslPbkdf2(state, EVP_sha512(), sha512Iterations, 32);
}
void Sha512CompressionBound(benchmark::State& state) {
    bareCompressions<SHA512_CTX, SHA512_Init, SHA512_Transform, SHA512_CBLOCK>(
        state, 2 * sha512Iterations);
}

void Sha256Pbkdf2Quillmark(benchmark::State& state) {
    const QByteArray utf8 = password.toUtf8();
    for (auto _ : state)
        benchmark::DoNotOptimize(pbkdf2HmacSha256(utf8, salt, sha256Iterations, 32).data());
}
void Sha256Pbkdf2OpenSsl(benchmark::State& state) {
    openSslPbkdf2(state, EVP_sha256(), sha256Iterations, 32);
}
void Sha256CompressionBound(benchmark::State& state) {
    bareCompressions<SHA256_CTX, SHA256_Init, SHA256_Transform, SHA256_CBLOCK>(
        state, 2 * sha256Iterations);
}
} // namespace

BENCHMARK(Sha512Pbkdf2Quillmark)->Apply(configure);
BENCHMARK(Sha512Pbkdf2OpenSsl)->Apply(configure);
BENCHMARK(Sha512CompressionBound)->Apply(configure);
BENCHMARK(Sha256Pbkdf2Quillmark)->Apply(configure);
BENCHMARK(Sha256Pbkdf2OpenSsl)->Apply(configure);
BENCHMARK(Sha256CompressionBound)->Apply(configure);

BENCHMARK_MAIN();

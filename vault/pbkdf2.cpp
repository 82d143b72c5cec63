#include "vault/pbkdf2.h"

// The iteration loop drives the SHA-2 compression function directly through SHA512_Transform
// and SHA256_Transform. OpenSSL 3 marks the low-level SHA API deprecated in favour of EVP, but
// EVP has no way to resume from a saved HMAC pad state and hash exactly one block, which is
// what makes each iteration cost two compressions instead of a full HMAC. The functions are
// still exported, so the deprecation warnings are silenced around the two adapters below.
#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// x86 processors with SSSE3 take a faster byte swap, chosen at run time. QUILLMARK_PBKDF2_PORTABLE
// leaves that choice out so that the portable path can be tested on such processors too.
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__)) &&                             \
    !defined(QUILLMARK_PBKDF2_PORTABLE)
#define QUILLMARK_PBKDF2_SSSE3
#include <tmmintrin.h>
#endif

namespace {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
struct Sha512 {
    using Context = SHA512_CTX;
    using Word = SHA_LONG64;
    static constexpr std::size_t blockSize = SHA512_CBLOCK;
    static constexpr std::size_t digestSize = SHA512_DIGEST_LENGTH;
    static void init(Context* c) { SHA512_Init(c); }
    static void update(Context* c, const void* data, std::size_t size) {
        SHA512_Update(c, data, size);
    }
    static void final(Context* c, unsigned char* digest) { SHA512_Final(digest, c); }
    static void transform(Context* c, const unsigned char* block) { SHA512_Transform(c, block); }
};

struct Sha256 {
    using Context = SHA256_CTX;
    using Word = SHA_LONG;
    static constexpr std::size_t blockSize = SHA256_CBLOCK;
    static constexpr std::size_t digestSize = SHA256_DIGEST_LENGTH;
    static void init(Context* c) { SHA256_Init(c); }
    static void update(Context* c, const void* data, std::size_t size) {
        SHA256_Update(c, data, size);
    }
    static void final(Context* c, unsigned char* digest) { SHA256_Final(digest, c); }
    static void transform(Context* c, const unsigned char* block) { SHA256_Transform(c, block); }
};
#pragma GCC diagnostic pop

#if defined(__SSE2__)
// Byte-reverses every 4- or 8-byte lane.
template <std::size_t wordSize> __m128i swapLanes(__m128i x) {
    if constexpr (wordSize == 8)
        x = _mm_shuffle_epi32(x, 0xB1);
    x = _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xB1), 0xB1);
    return _mm_or_si128(_mm_slli_epi16(x, 8), _mm_srli_epi16(x, 8));
}
#endif

// Writes the eight state words as the big-endian digest. With SSE2 the bytes are written 16 at a
// time: the compression code reads its block in 16-byte loads, and a load that spans several
// narrower stores cannot be forwarded from them, which costs as much as a fifth of a SHA-256
// compression.
struct PortableByteOrder {
    template <class Word> static void storeBigEndian(const Word (&words)[8], unsigned char* out) {
#if defined(__SSE2__)
        for (std::size_t i = 0; i < sizeof(words) / 16; ++i) {
            const __m128i lanes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(words) + i);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out) + i, swapLanes<sizeof(Word)>(lanes));
        }
#else
        for (std::size_t i = 0; i < 8; ++i)
            for (std::size_t b = 0; b < sizeof(Word); ++b)
                out[i * sizeof(Word) + b] =
                    static_cast<unsigned char>(words[i] >> (8 * (sizeof(Word) - 1 - b)));
#endif
    }
};

#if defined(QUILLMARK_PBKDF2_SSSE3)
// The same stores with one byte shuffle per 16 bytes instead of five SSE2 operations. The swap
// sits on the chain from one compression to the next, where with SHA extensions its latency is a
// few per cent of a SHA-256 compression.
struct Ssse3ByteOrder {
    template <class Word>
    [[gnu::target("ssse3")]] static void storeBigEndian(const Word (&words)[8],
                                                        unsigned char* out) {
        const __m128i order =
            sizeof(Word) == 8 ? _mm_set_epi8(8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7)
                              : _mm_set_epi8(12, 13, 14, 15, 8, 9, 10, 11, 4, 5, 6, 7, 0, 1, 2, 3);
        for (std::size_t i = 0; i < sizeof(words) / 16; ++i) {
            const __m128i lanes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(words) + i);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out) + i, _mm_shuffle_epi8(lanes, order));
        }
    }
};
#endif

// Iterations between two looks at the stop token: a few milliseconds of SHA-512 on a desktop
// processor, so a cancelled derivation ends well within 100 ms even on a much slower one, while
// the look itself costs nothing measurable.
constexpr int stopCheckInterval = 4096;

template <class Word> Word loadBigEndian(const unsigned char* in) {
    Word word = 0;
    for (std::size_t b = 0; b < sizeof(Word); ++b)
        word = static_cast<Word>((word << 8) | in[b]);
    return word;
}

// Every intermediate value of one derivation, wiped as a whole when it goes away.
template <class Hash> class Pbkdf2 {
    using Context = typename Hash::Context;
    using Word = typename Hash::Word;
    static_assert(Hash::digestSize == 8 * sizeof(Word));

public:
    Pbkdf2(QByteArrayView password, QByteArrayView salt)
        : salt_(salt) {
        startPads(password);
        // The U block: a digest followed by the padding of a message of one block plus one
        // digest, the length of every inner and outer hash input after the first iteration.
        uBlock_[Hash::digestSize] = 0x80;
        const std::uint64_t bits = 8 * (Hash::blockSize + Hash::digestSize);
        for (std::size_t b = 0; b < 8; ++b)
            uBlock_[Hash::blockSize - 1 - b] = static_cast<unsigned char>(bits >> (8 * b));
    }
    ~Pbkdf2() { OPENSSL_cleanse(this, sizeof(*this)); }
    Pbkdf2(const Pbkdf2&) = delete;
    Pbkdf2& operator=(const Pbkdf2&) = delete;

    // Output block T_index of RFC 8018 into out (digestSize bytes). Throws DerivationCancelled
    // once `stop` is triggered.
    void block(std::uint32_t index, int iterations, const std::stop_token& stop,
               unsigned char* out) {
        firstU(index);
        for (std::size_t i = 0; i < 8; ++i)
            t_[i] = loadBigEndian<Word>(uBlock_.data() + i * sizeof(Word));
        for (int done = 1; done < iterations;) {
            const int count = std::min(iterations - done, stopCheckInterval);
            iterate(count);
            done += count;
            if (stop.stop_requested())
                throw DerivationCancelled();
        }
        PortableByteOrder::storeBigEndian(t_, out);
    }

private:
    void iterate(int count) {
#if defined(QUILLMARK_PBKDF2_SSSE3)
        if (__builtin_cpu_supports("ssse3"))
            iterateSsse3(count);
        else
#endif
            iterate<PortableByteOrder>(count);
    }

#if defined(QUILLMARK_PBKDF2_SSSE3)
    // Compiled for SSSE3 so that the shuffles of the inlined loop below need no call.
    [[gnu::target("ssse3")]] void iterateSsse3(int count) {
        iterate<Ssse3ByteOrder>(count);
    }
#endif

    // `count` more iterations, two compressions each: U = HMAC(password, U) from the saved pad
    // states, T ^= U.
    template <class ByteOrder> [[gnu::always_inline]] void iterate(int count) {
        for (int i = 0; i < count; ++i) {
            compress<ByteOrder>(inner_);
            compress<ByteOrder>(outer_);
            for (std::size_t w = 0; w < 8; ++w)
                t_[w] ^= work_.h[w];
        }
    }

    void startPads(QByteArrayView password) {
        std::array<unsigned char, Hash::blockSize> key{};
        if (static_cast<std::size_t>(password.size()) > Hash::blockSize) {
            Hash::init(&work_);
            Hash::update(&work_, password.data(), static_cast<std::size_t>(password.size()));
            Hash::final(&work_, key.data());
        } else if (!password.isEmpty()) {
            std::memcpy(key.data(), password.data(), static_cast<std::size_t>(password.size()));
        }
        startPad(inner_, key, 0x36);
        startPad(outer_, key, 0x5c);
        OPENSSL_cleanse(key.data(), key.size());
    }

    void startPad(Context& pad, std::array<unsigned char, Hash::blockSize>& key,
                  unsigned char mask) {
        for (unsigned char& byte : key)
            byte ^= mask;
        Hash::init(&pad);
        Hash::update(&pad, key.data(), key.size());
        for (unsigned char& byte : key)
            byte ^= mask;
    }

    // U_1 = HMAC(password, salt || index) through the generic interface, into the U block.
    void firstU(std::uint32_t index) {
        const unsigned char counter[4] = {
            static_cast<unsigned char>(index >> 24), static_cast<unsigned char>(index >> 16),
            static_cast<unsigned char>(index >> 8), static_cast<unsigned char>(index)};
        work_ = inner_;
        Hash::update(&work_, salt_.data(), static_cast<std::size_t>(salt_.size()));
        Hash::update(&work_, counter, sizeof(counter));
        Hash::final(&work_, uBlock_.data());
        work_ = outer_;
        Hash::update(&work_, uBlock_.data(), Hash::digestSize);
        Hash::final(&work_, uBlock_.data());
    }

    // One compression of the U block from a saved pad state; the digest replaces U and the
    // padding after it stays in place.
    template <class ByteOrder> [[gnu::always_inline]] void compress(const Context& pad) {
        std::memcpy(work_.h, pad.h, sizeof(work_.h));
        Hash::transform(&work_, uBlock_.data());
        ByteOrder::storeBigEndian(work_.h, uBlock_.data());
    }

    QByteArrayView salt_;
    Context inner_{};
    Context outer_{};
    Context work_{};
    alignas(16) std::array<unsigned char, Hash::blockSize> uBlock_{};
    Word t_[8]{};
};

template <class Hash>
SecretBytes derive(QByteArrayView password, QByteArrayView salt, int iterations,
                   std::size_t outputLength, const std::stop_token& stop) {
    if (iterations < 1 || outputLength < 1)
        throw std::invalid_argument("PBKDF2 needs at least one iteration and one output byte");
    const std::size_t blocks = (outputLength + Hash::digestSize - 1) / Hash::digestSize;
    if (blocks > std::numeric_limits<std::uint32_t>::max())
        throw std::invalid_argument("PBKDF2 output too long");
    SecretBytes output(outputLength);
    Pbkdf2<Hash> engine(password, salt);
    SecretBytes t(Hash::digestSize);
    for (std::size_t i = 0; i < blocks; ++i) {
        engine.block(static_cast<std::uint32_t>(i + 1), iterations, stop, t.data());
        const std::size_t offset = i * Hash::digestSize;
        std::memcpy(output.data() + offset, t.data(),
                    std::min(Hash::digestSize, outputLength - offset));
    }
    return output;
}
} // namespace

SecretBytes pbkdf2HmacSha512(QByteArrayView password, QByteArrayView salt, int iterations,
                             std::size_t outputLength, const std::stop_token& stop) {
    return derive<Sha512>(password, salt, iterations, outputLength, stop);
}

SecretBytes pbkdf2HmacSha256(QByteArrayView password, QByteArrayView salt, int iterations,
                             std::size_t outputLength, const std::stop_token& stop) {
    return derive<Sha256>(password, salt, iterations, outputLength, stop);
}

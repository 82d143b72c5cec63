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

// The eight state words as the big-endian digest. With SSE2 the bytes are written 16 at a time:
// the compression code reads its block in 16-byte loads, and a load that spans several narrower
// stores cannot be forwarded from them, which costs as much as a fifth of a SHA-256 compression.
template <class Word> void storeBigEndian(const Word (&words)[8], unsigned char* out) {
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

    // Output block T_index of RFC 8018 into out (digestSize bytes).
    void block(std::uint32_t index, int iterations, unsigned char* out) {
        firstU(index);
        for (std::size_t i = 0; i < 8; ++i)
            t_[i] = loadBigEndian<Word>(uBlock_.data() + i * sizeof(Word));
        for (int i = 1; i < iterations; ++i) {
            compress(inner_);
            compress(outer_);
            for (std::size_t w = 0; w < 8; ++w)
                t_[w] ^= work_.h[w];
        }
        storeBigEndian(t_, out);
    }

private:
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

    // One compression of the U block from a saved pad state; the digest replaces U.
    void compress(const Context& pad) {
        std::memcpy(work_.h, pad.h, sizeof(work_.h));
        Hash::transform(&work_, uBlock_.data());
        storeBigEndian(work_.h, uBlock_.data());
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
                   std::size_t outputLength) {
    if (iterations < 1 || outputLength < 1)
        throw std::invalid_argument("PBKDF2 needs at least one iteration and one output byte");
    const std::size_t blocks = (outputLength + Hash::digestSize - 1) / Hash::digestSize;
    if (blocks > std::numeric_limits<std::uint32_t>::max())
        throw std::invalid_argument("PBKDF2 output too long");
    SecretBytes output(outputLength);
    Pbkdf2<Hash> engine(password, salt);
    std::array<unsigned char, Hash::digestSize> t{};
    for (std::size_t i = 0; i < blocks; ++i) {
        engine.block(static_cast<std::uint32_t>(i + 1), iterations, t.data());
        const std::size_t offset = i * Hash::digestSize;
        std::memcpy(output.data() + offset, t.data(),
                    std::min(Hash::digestSize, outputLength - offset));
    }
    OPENSSL_cleanse(t.data(), t.size());
    return output;
}
} // namespace

SecretBytes pbkdf2HmacSha512(QByteArrayView password, QByteArrayView salt, int iterations,
                             std::size_t outputLength) {
    return derive<Sha512>(password, salt, iterations, outputLength);
}

SecretBytes pbkdf2HmacSha256(QByteArrayView password, QByteArrayView salt, int iterations,
                             std::size_t outputLength) {
    return derive<Sha256>(password, salt, iterations, outputLength);
}

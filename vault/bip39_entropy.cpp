/*
 * Converts between a BIP39 mnemonic and its entropy by treating the words as one string of 11-bit
 * list indices, highest bit first. Both directions read single bits with bitOf and take the
 * checksum from checksumSource. Decoding packs the indices into bytes and returns the entropy only
 * once the trailing checksum bits match; encoding appends those bits first and then cuts the
 * string into words.
 */
#include "vault/bip39_entropy.h"

#include "lock/wipe.h"
#include "vault/mnemonic_check.h"
#include "vault/sha256.h"

#include <stdexcept>

namespace {
// Bit 0 is the highest bit of the first byte: bit 10 lies in byte 1 and is shifted down by 5.
int bitOf(const unsigned char* bytes, int bit) {
    return (bytes[bit / 8] >> (7 - bit % 8)) & 1;
}

// The first entropyBits / 32 bits of the entropy's SHA-256.
QByteArray checksumSource(const SecretBytes& entropy) {
    return sha256(entropy.view());
}
} // namespace

std::optional<SecretBytes> bip39Entropy(const Bip39List& list, const QString& mnemonic) {
    QStringList words = splitMnemonic(mnemonic);
    WipeOnExit wipeWords(words);
    if (words.size() < 12 || words.size() > 24 || words.size() % 3 != 0)
        return std::nullopt;
    const int totalBits = static_cast<int>(words.size()) * 11;
    // One bit in 33 is checksum: 12 words give 132 bits, 4 of them checksum, and 24 words give 264
    // with 8.
    const int checksumBits = totalBits / 33;
    // Rounded up to whole bytes, so 132 bits take 17. The loop only sets bits and relies on the
    // buffer starting out zeroed.
    SecretBytes bits((static_cast<std::size_t>(totalBits) + 7) / 8);
    for (int i = 0; i < words.size(); ++i) {
        const auto index = list.indexOf.constFind(comparableWord(words[i]));
        if (index == list.indexOf.constEnd())
            return std::nullopt;
        for (int b = 0; b < 11; ++b)
            if ((*index >> (10 - b)) & 1)
                bits.data()[(i * 11 + b) / 8] |=
                    static_cast<unsigned char>(0x80 >> ((i * 11 + b) % 8));
    }
    const int entropyBits = totalBits - checksumBits;
    // The accepted word counts make entropyBits a multiple of 32, so the entropy ends on a byte
    // boundary and the checksum starts the next byte.
    SecretBytes entropy(bits.data(), static_cast<std::size_t>(entropyBits / 8));
    QByteArray hash = checksumSource(entropy);
    WipeOnExit wipeHash(hash);
    for (int b = 0; b < checksumBits; ++b)
        if (bitOf(bits.data(), entropyBits + b) !=
            bitOf(reinterpret_cast<const unsigned char*>(hash.constData()), b))
            return std::nullopt;
    return entropy;
}

QString bip39Mnemonic(const Bip39List& list, const SecretBytes& entropy) {
    const int entropyBits = static_cast<int>(entropy.size()) * 8;
    if (entropyBits < 128 || entropyBits > 256 || entropyBits % 32 != 0)
        throw std::invalid_argument("BIP39 entropy has 16, 20, 24, 28 or 32 bytes");
    QByteArray hash = checksumSource(entropy);
    WipeOnExit wipeHash(hash);
    SecretBytes bits(entropy.size() + 1);
    std::copy(entropy.data(), entropy.data() + entropy.size(), bits.data());
    // One hash byte is enough, since the checksum has at most 8 bits (256 / 32).
    bits.data()[entropy.size()] = static_cast<unsigned char>(hash[0]);
    const int words = (entropyBits + entropyBits / 32) / 11;
    const QChar separator =
        list.language == Bip39Language::japanese ? QChar(0x3000) : QLatin1Char(' ');
    QString mnemonic;
    // Room for the longest words, so that no growth leaves a copy of the words behind.
    mnemonic.reserve(words * 12);
    for (int i = 0; i < words; ++i) {
        int index = 0;
        for (int b = 0; b < 11; ++b)
            index = (index << 1) | bitOf(bits.data(), i * 11 + b);
        if (i > 0)
            mnemonic += separator;
        mnemonic += displayWord(list.words[index]);
    }
    return mnemonic;
}

/*
 * Encrypts and decrypts a master secret under a passphrase, keeping its length. Both directions
 * run the same Feistel network and differ in the order of their round numbers alone. The length,
 * passphrase and exponent are checked before the costly key work, then each round stretches the
 * passphrase anew with PBKDF2. The result is not authenticated: a wrong passphrase gives other
 * bytes of the same length and no error.
 */
#include "shares/master_secret_cipher.h"

#include "vault/pbkdf2.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

namespace {
constexpr int baseIterationsPerRound = 2500;

// F(round, right): PBKDF2 keyed with the round byte and the passphrase, salted with the
// identifier (plain shares only) and the right half.
SecretBytes roundKey(int round, QByteArrayView passphrase, const SetCipher& cipher,
                     const unsigned char* right, std::size_t half) {
    SecretBytes password(1 + static_cast<std::size_t>(passphrase.size()));
    password.data()[0] = static_cast<unsigned char>(round);
    std::copy(passphrase.begin(), passphrase.end(), password.data() + 1);
    const std::array<unsigned char, 8> prefix{'s',
                                              'h',
                                              'a',
                                              'm',
                                              'i',
                                              'r',
                                              static_cast<unsigned char>(cipher.identifier >> 8),
                                              static_cast<unsigned char>(cipher.identifier & 0xff)};
    const std::size_t prefixSize = cipher.form == ShareForm::plain ? prefix.size() : 0;
    // Without the prefix the identifier has no part in the key: the same secret, passphrase and
    // exponent then encrypt alike under every identifier.
    SecretBytes salt(prefixSize + half);
    std::copy_n(prefix.begin(), prefixSize, salt.data());
    std::memcpy(salt.data() + prefixSize, right, half);
    // Exponent 0 gives 2500 iterations a round, exponent 15 gives 2500 << 15 = 81920000, which
    // still fits an int.
    return pbkdf2HmacSha256(password.view(), salt.view(), baseIterationsPerRound << cipher.exponent,
                            half);
}

template <class Rounds>
SecretBytes feistel(const SecretBytes& input, QByteArrayView passphrase, const SetCipher& cipher,
                    const Rounds& rounds) {
    if (input.empty() || input.size() % 2 != 0)
        throw std::invalid_argument("The master secret needs an even length");
    if (!isSharePassphrase(passphrase))
        throw std::invalid_argument("The passphrase holds a character outside printable ASCII");
    if (cipher.exponent < 0 || cipher.exponent > 15)
        throw std::invalid_argument("The iteration exponent lies outside 0 to 15");
    const std::size_t half = input.size() / 2;
    // Both halves side by side; each round swaps them, so `left` and `right` trade places.
    SecretBytes halves(input.data(), input.size());
    unsigned char* left = halves.data();
    unsigned char* right = halves.data() + half;
    for (const int round : rounds) {
        const SecretBytes key = roundKey(round, passphrase, cipher, right, half);
        // The half that feeds the key stays unchanged in its round, so the same key can be derived
        // again and XORed away when decrypting.
        for (std::size_t i = 0; i < half; ++i)
            left[i] ^= key.data()[i];
        std::swap(left, right);
    }
    // The output is right || left.
    SecretBytes output(input.size());
    // Putting the halves out crosswise undoes the last swap. That is what lets the same loop, run
    // with rounds 3, 2, 1, 0, invert 0, 1, 2, 3.
    std::memcpy(output.data(), right, half);
    std::memcpy(output.data() + half, left, half);
    return output;
}
} // namespace

bool isSharePassphrase(QByteArrayView passphrase) {
    // Bytes from 128 up fail whether char is signed (negative, below 32) or unsigned (above 126).
    return std::all_of(passphrase.begin(), passphrase.end(),
                       [](char c) { return c >= 32 && c <= 126; });
}

SecretBytes encryptMasterSecret(const SecretBytes& masterSecret, QByteArrayView passphrase,
                                const SetCipher& cipher) {
    return feistel(masterSecret, passphrase, cipher, std::array{0, 1, 2, 3});
}

SecretBytes decryptMasterSecret(const SecretBytes& encrypted, QByteArrayView passphrase,
                                const SetCipher& cipher) {
    return feistel(encrypted, passphrase, cipher, std::array{3, 2, 1, 0});
}

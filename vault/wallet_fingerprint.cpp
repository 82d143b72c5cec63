/*
 * Turns a typed recovery phrase into the short hex fingerprint of its master key.
 * walletFingerprint first has the phrase checked and respelled, then passes it through bip39Seed
 * and masterKeyFingerprint, both of which also work on their own. A phrase that fails the check
 * ends the work before the costly derivation. Secret intermediates are held in SecretBytes or
 * wiped explicitly.
 */
#include "vault/wallet_fingerprint.h"

#include "lock/wipe.h"
#include "vault/bip39_lists.h"
#include "vault/hash160.h"
#include "vault/hmac.h"
#include "vault/mnemonic_check.h"
#include "vault/pbkdf2.h"
#include "vault/secp256k1_key.h"

#include <cstring>
#include <stdexcept>

namespace {
constexpr int seedIterations = 2048;
constexpr std::size_t seedLength = 64;
constexpr std::size_t keyLength = 32;
constexpr int fingerprintLength = 4;

// The UTF-8 bytes of the NFKD form of `text`, with the normalized copy wiped.
SecretBytes nfkdUtf8(const QString& text) {
    QString normalized = text.normalized(QString::NormalizationForm_KD);
    const WipeOnExit wipeNormalized(normalized);
    return SecretBytes::utf8(normalized);
}

// The phrase as the list spells its words, or nothing when it is not a sound BIP39 phrase. The
// join sizes its result once, so no outgrown buffer is left behind unwiped.
std::optional<QString> listPhrase(const QString& typed) {
    const MnemonicReport report = checkMnemonic(typed);
    if (!report.unknownWords.isEmpty() || report.checksum != ChecksumState::ok)
        return std::nullopt;
    QStringList words = splitMnemonic(typed);
    for (QString& word : words) {
        QString listWord = comparableWord(word);
        // The typed spelling is wiped before the move replaces it, since the assignment alone
        // would let go of its characters without overwriting them.
        wipe(word);
        word = std::move(listWord);
    }
    QString phrase = words.join(QLatin1Char(' '));
    wipe(words);
    return phrase;
}
} // namespace

SecretBytes bip39Seed(const QString& phrase, const QString& passphrase) {
    const SecretBytes password = nfkdUtf8(phrase);
    const SecretBytes extension = nfkdUtf8(passphrase);
    const QByteArrayView prefix("mnemonic");
    SecretBytes salt(static_cast<std::size_t>(prefix.size()) + extension.size());
    std::memcpy(salt.data(), prefix.data(), static_cast<std::size_t>(prefix.size()));
    // Without a passphrase the salt is just the 8 prefix bytes; the copy is skipped because an
    // empty vector may give a null pointer, which memcpy must not receive.
    if (!extension.empty())
        std::memcpy(salt.data() + prefix.size(), extension.data(), extension.size());
    return pbkdf2HmacSha512(password.view(), salt.view(), seedIterations, seedLength);
}

SecretBytes bip32MasterKey(QByteArrayView seed) {
    return hmacSha512("Bitcoin seed", seed);
}

QString masterKeyFingerprint(QByteArrayView seed) {
    const SecretBytes master = bip32MasterKey(seed);
    // Only the left half of the 64 bytes is the secret key; the chain code plays no part in the
    // fingerprint.
    const SecretBytes secretKey(master.data(), keyLength);
    QByteArray publicKey;
    try {
        publicKey = compressedPublicKey(secretKey);
    } catch (const std::invalid_argument&) {
        // The key is 32 bytes by construction, so this refusal can only mean a key that is zero or
        // not below the group order.
        throw std::runtime_error("this seed gives no valid master key");
    }
    return QString::fromLatin1(hash160(publicKey).left(fingerprintLength).toHex());
}

std::optional<QString> walletFingerprint(const QString& typed, const QString& passphrase) {
    std::optional<QString> phrase = listPhrase(typed);
    if (!phrase)
        return std::nullopt;
    const WipeOnExit wipePhrase(*phrase);
    const SecretBytes seed = bip39Seed(*phrase, passphrase);
    return masterKeyFingerprint(seed.view());
}

/*
 * Turns a BIP39 mnemonic into share mnemonics and back by way of its entropy. Splitting finds the
 * word list that fits the phrase, shares the entropy and spells out each share. Combining reads
 * the share texts, recovers the secret and spells it in the list the caller names, since the
 * shares do not record one. A wrong passphrase is not noticed: it leads to a different mnemonic
 * with a valid checksum.
 */
#include "shares/seed_shares.h"

#include "i18n/translate.h"
#include "lock/wipe.h"
#include "shares/share_error.h"
#include "vault/bip39_entropy.h"

#include <stdexcept>

namespace {
constexpr int minSeedBytes = 16;
constexpr int maxSeedBytes = 32;

struct Entropy {
    Bip39Language language;
    SecretBytes bytes;
};

// The entropy of the mnemonic in the first list, in the order a mnemonic's language is chosen,
// that holds its words with a matching checksum.
std::optional<Entropy> entropyOf(const QString& mnemonic) {
    // A phrase that is valid in several lists gets the first one; splitSeed hands that choice on
    // in `language`.
    for (const Bip39Language language : allBip39Languages)
        if (std::optional<SecretBytes> entropy = bip39Entropy(bip39List(language), mnemonic))
            return Entropy{language, std::move(*entropy)};
    return std::nullopt;
}
} // namespace

std::optional<QString> seedSplitProblem(const QString& mnemonic) {
    if (entropyOf(mnemonic))
        return std::nullopt;
    return translate(QStringLiteral("shares_seed_invalid"));
}

SeedShares::~SeedShares() {
    for (QStringList& group : groups)
        wipe(group);
}

SeedShares splitSeed(const QString& mnemonic, const SplitPlan& plan, QByteArrayView passphrase) {
    const std::optional<Entropy> entropy = entropyOf(mnemonic);
    // Callers can ask seedSplitProblem first to get the same message without an exception.
    if (!entropy)
        throw std::invalid_argument(translate(QStringLiteral("shares_seed_invalid")).toStdString());
    SeedShares shares;
    shares.language = entropy->language;
    for (const std::vector<Share>& group : generateShares(plan, entropy->bytes, passphrase)) {
        QStringList members;
        for (const Share& share : group)
            members.append(shareMnemonic(share));
        shares.groups.push_back(std::move(members));
    }
    return shares;
}

QString combineSeed(const QStringList& shareTexts, QByteArrayView passphrase,
                    Bip39Language language) {
    std::vector<Share> shares;
    // Reading stops at the first share that fails, and its number counts from 1 so that the
    // message matches the order given.
    for (qsizetype i = 0; i < shareTexts.size(); ++i)
        shares.push_back(readShare(shareTexts[i], static_cast<int>(i + 1)));
    const SecretBytes secret = combineShares(shares, passphrase);
    const int size = static_cast<int>(secret.size());
    // Shares may carry secrets no mnemonic can express: 22 words hold 18 bytes, which is in range
    // but no multiple of 4, and are refused as 144 bits.
    if (size < minSeedBytes || size > maxSeedBytes || size % 4 != 0)
        throw ShareError(ShareProblem::notSeed,
                         translate(QStringLiteral("shares_err_not_seed"),
                                   {{QStringLiteral("bits"), QString::number(size * 8)}}));
    return bip39Mnemonic(bip39List(language), secret);
}

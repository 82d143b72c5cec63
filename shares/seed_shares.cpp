#include "shares/seed_shares.h"

#include "i18n/translate.h"
#include "shares/share_error.h"
#include "vault/bip39_entropy.h"

#include <stdexcept>

namespace {
constexpr int minSeedBytes = 16;
constexpr int maxSeedBytes = 32;

// The entropy of the mnemonic in the first list, in the order a mnemonic's language is chosen,
// that holds its words with a matching checksum.
std::optional<SecretBytes> entropyOf(const QString& mnemonic) {
    for (const Bip39Language language : allBip39Languages)
        if (std::optional<SecretBytes> entropy = bip39Entropy(bip39List(language), mnemonic))
            return entropy;
    return std::nullopt;
}
} // namespace

std::optional<QString> seedSplitProblem(const QString& mnemonic) {
    if (entropyOf(mnemonic))
        return std::nullopt;
    return translate(QStringLiteral("shares_seed_invalid"));
}

std::vector<QStringList> splitSeed(const QString& mnemonic, const SplitPlan& plan,
                                   QByteArrayView passphrase) {
    const std::optional<SecretBytes> entropy = entropyOf(mnemonic);
    if (!entropy)
        throw std::invalid_argument(translate(QStringLiteral("shares_seed_invalid")).toStdString());
    std::vector<QStringList> texts;
    for (const std::vector<Share>& group : generateShares(plan, *entropy, passphrase)) {
        QStringList members;
        for (const Share& share : group)
            members.append(shareMnemonic(share));
        texts.push_back(std::move(members));
    }
    return texts;
}

QString combineSeed(const QStringList& shareTexts, QByteArrayView passphrase,
                    Bip39Language language) {
    std::vector<Share> shares;
    for (qsizetype i = 0; i < shareTexts.size(); ++i)
        shares.push_back(readShare(shareTexts[i], static_cast<int>(i + 1)));
    const SecretBytes secret = combineShares(shares, passphrase);
    const int size = static_cast<int>(secret.size());
    if (size < minSeedBytes || size > maxSeedBytes || size % 4 != 0)
        throw ShareError(ShareProblem::notSeed,
                         translate(QStringLiteral("shares_err_not_seed"),
                                   {{QStringLiteral("bits"), QString::number(size * 8)}}));
    return bip39Mnemonic(bip39List(language), secret);
}

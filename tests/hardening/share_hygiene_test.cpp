#include "shares/seed_shares.h"
#include "shares/share_format.h"
#include "tests/hardening/secret_needles.h"
#include "vault/bip39_entropy.h"

#include <openssl/rand.h>

#include <gtest/gtest.h>

namespace {
// After a seed is split and brought back, no copy of its phrase, its entropy or a share (as
// words or as bytes) is left in any buffer of the process other than the caller's own inputs
// and results.
TEST(ShareHygieneTest, NoCopyOfTheSeedOrAShareOutlivesSplittingAndCombining) {
    SecretBytes entropy(32);
    ASSERT_EQ(RAND_bytes(entropy.data(), static_cast<int>(entropy.size())), 1);
    const QString mnemonic = bip39Mnemonic(bip39List(Bip39Language::english), entropy);
    const QByteArray passphrase = "a passphrase";

    const SeedShares shares = splitSeed(mnemonic, {}, passphrase);
    const QStringList& members = shares.groups.front();
    const QString combined = combineSeed(members.mid(0, 2), passphrase);
    ASSERT_EQ(combined, mnemonic);
    std::vector<Share> read;
    for (const QString& member : members)
        read.push_back(readShare(member));

    QList<AddressRange> held{heldBy(mnemonic), heldBy(combined),
                             AddressRange::of(entropy.data(), entropy.size())};
    QList<Needle> needles{{"UTF-16 mnemonic", utf16(mnemonic)}, {"entropy", entropy.view()}};
    for (const QString& member : members) {
        held.append(heldBy(member));
        needles.append({"UTF-16 share", utf16(member)});
    }
    for (const Share& share : read) {
        held.append(AddressRange::of(share.value.data(), share.value.size()));
        needles.append({"share value", share.value.view()});
    }
    expectNoCopies(needles, held);
}
} // namespace

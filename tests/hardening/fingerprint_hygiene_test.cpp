#include "tests/hardening/secret_needles.h"
#include "vault/wallet_fingerprint.h"

#include <gtest/gtest.h>

namespace {
// After the fingerprint is computed, neither the phrase, nor the passphrase, nor the seed, nor
// the master key is left in any buffer of the process but the test's own.
TEST(FingerprintHygiene, NoCopyOfASecretOutlivesTheFingerprint) {
    const QString phrase = uniqueBip39Phrase();
    const QByteArray phraseUtf8 = phrase.toUtf8();
    const QByteArray passphraseUtf8 = uniqueSecret("passphrase");
    const QString passphrase = QString::fromUtf8(passphraseUtf8);
    ASSERT_TRUE(walletFingerprint(phrase, passphrase));

    const SecretBytes seed = bip39Seed(phrase, passphrase);
    const SecretBytes master = bip32MasterKey(seed.view());
    expectNoCopies({{"UTF-16 phrase", utf16(phrase)},
                    {"UTF-8 phrase", phraseUtf8},
                    {"UTF-16 passphrase", utf16(passphrase)},
                    {"UTF-8 passphrase", passphraseUtf8},
                    {"seed", seed.view()},
                    {"master secret key", master.view().first(32)},
                    {"master chain code", master.view().last(32)}},
                   {heldBy(phrase), AddressRange::of(phraseUtf8.constData(), phraseUtf8.size()),
                    heldBy(passphrase),
                    AddressRange::of(passphraseUtf8.constData(), passphraseUtf8.size()),
                    AddressRange::of(seed.data(), seed.size()),
                    AddressRange::of(master.data(), master.size())});
}
} // namespace

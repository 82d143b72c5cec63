/*
 * Converts BIP39 phrases to entropy and back for the reference vectors of each list in the
 * fixture, then feeds in English phrases and an entropy size that must be refused.
 */
#include "bip39_vectors.h"
#include "vault/bip39_entropy.h"

#include <gtest/gtest.h>

namespace {
using Json = nlohmann::json;

// Throws on an unknown name, so a list in the fixture without a matching language fails the test
// and is not skipped.
Bip39Language languageNamed(const std::string& name) {
    for (const Bip39Language language : allBip39Languages)
        if (bip39ListName(language).toStdString() == name)
            return language;
    throw std::runtime_error("unknown list " + name);
}

// Every reference vector of every list, both ways: the words give the entropy and the entropy
// gives the words (as the list composes them).
TEST(Bip39EntropyTest, ReferenceVectorsBothWays) {
    const Json vectors = loadBip39Vectors();
    for (const auto& [name, cases] : vectors.items()) {
        const Bip39List& list = bip39List(languageNamed(name));
        for (const Json& vector : cases) {
            const QByteArray entropy =
                QByteArray::fromHex(QByteArray::fromStdString(vector[0].get<std::string>()));
            const QString mnemonic = QString::fromStdString(vector[1].get<std::string>());
            SCOPED_TRACE(name + ": " + vector[0].get<std::string>());
            const std::optional<SecretBytes> read = bip39Entropy(list, mnemonic);
            ASSERT_TRUE(read);
            EXPECT_EQ(read->view(), entropy);
            // Both sides are brought to NFKD, since the same accented word can be composed in
            // different ways.
            EXPECT_EQ(bip39Mnemonic(list, SecretBytes(entropy.constData(), entropy.size()))
                          .normalized(QString::NormalizationForm_KD),
                      mnemonic.normalized(QString::NormalizationForm_KD));
        }
    }
}

TEST(Bip39EntropyTest, RefusesWhatIsNotAValidMnemonic) {
    const Bip39List& english = bip39List(Bip39Language::english);
    // Twelve words hold 128 bits of entropy and 4 of checksum. For all-zero entropy the checksum
    // is 0011, which makes the last word "about" (index 3); "abandon" (index 0) would carry 0000.
    const QString zeros = QStringLiteral("abandon ").repeated(11);
    EXPECT_TRUE(bip39Entropy(english, zeros + QStringLiteral("about")));
    EXPECT_FALSE(bip39Entropy(english, zeros + QStringLiteral("abandon"))) << "checksum";
    EXPECT_FALSE(bip39Entropy(english, zeros + QStringLiteral("aboutt"))) << "unknown word";
    EXPECT_FALSE(bip39Entropy(english, zeros)) << "eleven words";
    // 18 bytes are 144 bits, between the allowed 128 and 160.
    EXPECT_THROW(bip39Mnemonic(english, SecretBytes(18)), std::invalid_argument);
}
} // namespace

/*
 * Takes BIP39 phrases through splitSeed and back through combineSeed. The shares carry the entropy
 * but not the word list, so the language found while splitting has to be passed in again when
 * combining. Phrases that cannot be split are refused before any share is made, and a shared
 * secret that cannot be a phrase is refused on combining.
 */
#include "shares/seed_shares.h"
#include "shares/share_error.h"

#include <gtest/gtest.h>

namespace {
const QString english12 =
    QStringLiteral("legal winner thank year wave sausage worth useful legal winner thank yellow");
const QString english24 = QStringLiteral(
    "hamster diagram private dutch cause delay private meat slide toddler razor book happy "
    "fancy gospel tennis maple dilemma loan word shrug inflict delay length");
const QString french15 =
    QStringLiteral("abrasif appuyer prétexte alléger exister intrigue brousse dégrafer amour "
                   "flamme intense bolide armature algèbre enduire");

QStringList firstOf(const QStringList& shares, int count) {
    return shares.mid(0, count);
}

// The shares hold the entropy: combined with the phrase's own list they give the phrase back,
// whatever its length.
TEST(SeedSharesTest, CombiningGivesTheSameWordsBack) {
    // The 12, 24 and 15 words stand for 16, 32 and 20 bytes of entropy.
    const std::vector<std::pair<QString, Bip39Language>> seeds{{english12, Bip39Language::english},
                                                               {english24, Bip39Language::english},
                                                               {french15, Bip39Language::french}};
    for (const auto& [mnemonic, language] : seeds) {
        SCOPED_TRACE(mnemonic.toStdString());
        ASSERT_FALSE(seedSplitProblem(mnemonic));
        // An empty plan argument gives a single group of three shares, two of which are enough
        // below.
        const SeedShares shares = splitSeed(mnemonic, {}, "");
        EXPECT_EQ(shares.language, language);
        ASSERT_EQ(shares.groups.size(), 1u);
        ASSERT_EQ(shares.groups[0].size(), 3);
        // Accented letters can be stored composed or as letter plus combining mark. Normalizing
        // both sides to the same form makes the French phrase compare by its text and not by its
        // encoding.
        EXPECT_EQ(combineSeed(firstOf(shares.groups[0], 2), "", language)
                      .normalized(QString::NormalizationForm_KD),
                  mnemonic.normalized(QString::NormalizationForm_KD));
    }
}

TEST(SeedSharesTest, TheSameSharesInAnotherListAreAnotherPhrase) {
    const SeedShares shares = splitSeed(english12, {}, "");
    const QString french = combineSeed(firstOf(shares.groups[0], 2), "", Bip39Language::french);
    EXPECT_NE(french, english12);
    // The checksum is computed from the entropy, not from the words, so the same entropy written
    // in another list still passes.
    EXPECT_FALSE(seedSplitProblem(french)) << "still a valid phrase, of another wallet";
}

TEST(SeedSharesTest, OnlyAPhraseWithAMatchingChecksumIsSplit) {
    // The word count stays at twelve and the new word is in the English list, which leaves the
    // checksum as the only thing wrong.
    const QString wrongChecksum =
        QString(english12).replace(QStringLiteral("yellow"), QStringLiteral("zoo"));
    for (const QString& refused : {wrongChecksum, QStringLiteral("legal winner thank"),
                                   QStringLiteral("not a phrase at all")}) {
        EXPECT_TRUE(seedSplitProblem(refused));
        EXPECT_THROW(splitSeed(refused, {}, ""), std::invalid_argument);
    }
}

// A share set whose secret has no BIP39 length (the standard allows 18 bytes, BIP39 not).
TEST(SeedSharesTest, ASecretThatIsNoBip39EntropyIsRefused) {
    SecretBytes secret(18);
    QStringList shares;
    // Goes to generateShares directly, because splitSeed starts from a phrase and could not supply
    // this length.
    const std::vector<std::vector<Share>> set = generateShares({1, {{2, 2}}, 0}, secret, "");
    for (const Share& share : set[0])
        shares.append(shareMnemonic(share));
    try {
        combineSeed(shares, "");
        FAIL() << "an 18-byte secret became a phrase";
    } catch (const ShareError& error) {
        // Checks the kind of problem as well as the type, since other share failures are also
        // thrown as ShareError.
        EXPECT_EQ(error.problem(), ShareProblem::notSeed);
    }
}
} // namespace

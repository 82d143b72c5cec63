/*
 * Tests the password meter, the crack times behind it and the passphrase generator. A password,
 * with optional context words and an iteration count, becomes a log10 number of guesses, then
 * seconds on one card or many, and a level. The tests check both ends of the scale, known patterns
 * at the bottom and random draws at the top, then the arithmetic and the wording of the times.
 * Random inputs are drawn repeatedly, because one lucky draw would prove little.
 */
#include "workflows/password_strength.h"

#include "i18n/translate.h"
#include "tests/fakes/qstring_printer.h"
#include "workflows/crack_time.h"
#include "workflows/passphrase.h"

#include <QRandomGenerator>
#include <QSet>

#include <gtest/gtest.h>

#include <cmath>

namespace {
// GoogleTest messages stream standard strings, so a failing password is converted to UTF-8 to be
// readable.
std::string shown(const QString& password) {
    return password.toStdString();
}

TEST(PasswordStrengthTest, CommonPasswordsWithDecorationsAreAtMostWeak) {
    // The label and seed are handed to the meter as context, which matters for rows built from
    // them, such as "Ledger7Coffre" and "abandonability".
    const QString label = QStringLiteral("Coffre Ledger");
    const QString seed = QStringLiteral("abandon ability able about above absent absorb abstract "
                                        "absurd abuse access accident");
    const char16_t* cases[] = {
        u"Password12345!", u"Summer2026!!",  u"Qwertyuiop1!",    u"P@ssw0rd2027",
        u"14/03/1987",     u"Michael1987",   u"Password2026",    u"abcdefgh",
        u"Ledger7Coffre",  u"coffre ledger", u"ledger2026",      u"abandonability",
        u"Motdepasse2026", u"M0tdep@sse",    u"Contraseña2025!", u"contrasena2025",
        u"Soleil1234",     u"TeQuiero2026",  u"Marseille13",     u"Barcelona1899!",
    };
    for (const char16_t* text : cases) {
        const QString password = QString::fromUtf16(text);
        const PasswordStrength strength = measurePassword(password, {label, seed});
        EXPECT_LE(strength.level, StrengthLevel::Weak) << shown(password);
        // The upper bound alone could also accept a password that was not rated, so this asks for
        // a real level.
        EXPECT_GE(strength.level, StrengthLevel::VeryWeak) << shown(password) << " gets a level";
    }
}

// Without the French and Spanish words, zxcvbn rates these strong or better.
TEST(PasswordStrengthTest, FrenchAndSpanishWordsRateAsWeakAsEnglishOnes) {
    // The English level is measured rather than written down, so the test holds the languages
    // equal even if the scale moves.
    const PasswordStrength english = measurePassword(QStringLiteral("Password2026"));
    for (const char16_t* text : {u"Motdepasse2026", u"Contraseña2026", u"Contrasena2026"}) {
        const QString password = QString::fromUtf16(text);
        EXPECT_EQ(measurePassword(password).level, english.level) << shown(password);
    }
}

TEST(PasswordStrengthTest, RandomPassphrasesAndPrintablePasswordsAreVeryStrong) {
    for (int round = 0; round < 20; ++round) {
        const QString passphrase = generatePassphrase();
        EXPECT_EQ(measurePassword(passphrase).level, StrengthLevel::VeryStrong)
            << shown(passphrase);
        QString printable;
        // The upper bound is excluded, so this draws from 0x21 to 0x7E: the visible ASCII
        // characters, without the space.
        for (int i = 0; i < 16; ++i)
            printable += QChar(char16_t(QRandomGenerator::system()->bounded(0x21, 0x7F)));
        EXPECT_EQ(measurePassword(printable).level, StrengthLevel::VeryStrong) << shown(printable);
    }
}

TEST(PasswordStrengthTest, UnderEightCharactersIsTooShortAndEmptyIsNothing) {
    EXPECT_EQ(measurePassword(QString()).level, StrengthLevel::Empty);
    // Seven varied characters are still too short; the same text with one more, below, is rated.
    EXPECT_EQ(measurePassword(QStringLiteral("Xq7#vL2")).level, StrengthLevel::TooShort);
    EXPECT_EQ(measurePassword(QStringLiteral("Aa1!")).level, StrengthLevel::TooShort);
    EXPECT_NE(measurePassword(QStringLiteral("Xq7#vL2m")).level, StrengthLevel::TooShort);
}

TEST(PasswordStrengthTest, TheLabelAndSeedWordsMakeAPasswordWeaker) {
    const QString password = QStringLiteral("Tortuga-Velero-93");
    const PasswordStrength alone = measurePassword(password);
    const PasswordStrength withLabel =
        measurePassword(password, {QStringLiteral("tortuga velero")});
    // On a log10 scale a drop of 3 means over 1000 times fewer guesses. The label is in lower case
    // and the password is not, so case must not hide the match.
    EXPECT_LT(withLabel.log10Guesses, alone.log10Guesses - 3);
}

TEST(PasswordStrengthTest, MoreIterationsMeanMoreTimeForTheSameGuesses) {
    const QString password = QStringLiteral("orbit kettle sandal");
    const PasswordStrength cheap = measurePassword(password, {}, 1000);
    const PasswordStrength dear = measurePassword(password, {}, 600000);
    // Iterations change the cost of a guess, not the number of guesses: 600000 / 1000 makes each
    // one 600 times slower.
    EXPECT_DOUBLE_EQ(cheap.log10Guesses, dear.log10Guesses);
    EXPECT_NEAR(dear.oneCardSeconds / cheap.oneCardSeconds, 600.0, 1e-6);
    EXPECT_NEAR(dear.oneCardSeconds / dear.manyCardsSeconds, graphicsCardFarm, 1e-3);
    // Equal levels are allowed, since a longer time may still fall in the same band.
    EXPECT_LE(cheap.level, dear.level);
}

TEST(CrackTimeTest, OneCardTriesAboutSixThousandGuessesASecondAt600000Iterations) {
    // 10^log10(5833.3) guesses take one second.
    EXPECT_NEAR(crackSeconds(std::log10(3.5e9 / 600000), 600000, 1), 1.0, 1e-9);
    // Adding 4 to the logarithm means 10,000 times the guesses, still done in one second, so this
    // also fixes the farm at 10,000 cards.
    EXPECT_NEAR(crackSeconds(std::log10(3.5e9 / 600000) + 4, 600000, graphicsCardFarm), 1.0, 1e-9);
}

TEST(CrackTimeTest, TimesAreRoundedToAHumanUnit) {
    setLanguage(QStringLiteral("en"));
    constexpr double hour = 3600, day = 86400, year = 365.25 * 86400;
    // Values round to the nearest unit: 90 seconds are 1.5 minutes and give 2, and 250 years are
    // 2.5 centuries and give 3. Rounding can also change the unit, as 23.7 hours become 24 and so
    // 1 day. Large counts keep two digits: 12,345 centuries read as 12,000.
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0.2, "under a second"},
        {1.4, "about 1 second"},
        {42, "about 42 seconds"},
        {59.7, "about 1 minute"},      // rounded up into the next unit
        {45 * 60, "about 45 minutes"}, // not rounded into the next one
        {23.7 * hour, "about 1 day"},
        {90, "about 2 minutes"},
        {3 * hour + 600, "about 3 hours"},
        {1 * day + 60, "about 1 day"},
        {45 * day, "about 45 days"},
        {3 * year, "about 3 years"},
        {250 * year, "about 3 centuries"},
        {12345 * 100 * year, "about 12,000 centuries"},
        {1e18, "longer than the age of the universe"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(crackTimeText(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
    setLanguage(QStringLiteral("fr"));
    EXPECT_EQ(crackTimeText(3 * hour), QStringLiteral("environ 3 heures"));
}

TEST(PassphraseTest, WordsComeFromTheEffListWithoutAPattern) {
    const QString passphrase = generatePassphrase();
    // Splitting on single spaces gives one part per word; a doubled or trailing space would add an
    // empty part and break the count.
    EXPECT_EQ(passphrase.split(u' ').size(), defaultPassphraseWords);
    EXPECT_EQ(generatePassphrase(minPassphraseWords).split(u' ').size(), minPassphraseWords);
    // Even draws from the whole list would give about 1,110 different words out of 1,200, so the
    // limit of 1000 leaves room for chance.
    QSet<QString> seen;
    for (int round = 0; round < 200; ++round) {
        for (const QString& word : generatePassphrase().split(u' ')) {
            EXPECT_GE(word.size(), 3);
            seen.insert(word);
        }
    }
    // 1 200 draws from 7 776 words: a fixed or narrow draw would repeat far more.
    EXPECT_GT(seen.size(), 1000);
}
} // namespace

/*
 * Runs the strength and passphrase commands through runCli and checks exit codes and printed text.
 * Strength cases come from a parameter table whose password goes in as runCli's second argument,
 * ended by a newline. The passphrase test loops over argument lists and gathers the outputs in a
 * set.
 */
#include "cli_fixtures.h"

#include <QSet>

namespace {
struct StrengthCase {
    const char* password;
    const char* level;
};

class StrengthCommand : public ::testing::TestWithParam<StrengthCase> {};

TEST_P(StrengthCommand, PrintsTheLevelTheGuessesAndBothTimesNeverThePassword) {
    const StrengthCase& c = GetParam();
    const CliRun run = runCli({QStringLiteral("strength")}, QByteArray(c.password) + '\n');
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_TRUE(run.out.startsWith(QByteArray("level: ") + c.level + '\n')) << run.out.constData();
    // A password rated too short, such as Aa1!, still exits with 0 but must print none of the
    // three estimate lines.
    const bool rated = QByteArray(c.level) != "too short";
    EXPECT_EQ(run.out.contains("\nguesses: 10^"), rated) << run.out.constData();
    EXPECT_EQ(run.out.contains("\none graphics card: "), rated);
    EXPECT_EQ(run.out.contains("\n10 000 cards: "), rated);
    EXPECT_FALSE(run.out.contains(c.password) || run.err.contains(c.password));
}

INSTANTIATE_TEST_SUITE_P(Cli, StrengthCommand,
                         ::testing::Values(StrengthCase{"Aa1!", "too short"},
                                           StrengthCase{"Password12345!", "very weak"},
                                           StrengthCase{"Motdepasse2026", "very weak"},
                                           StrengthCase{"orbit kettle sandal", "medium"},
                                           StrengthCase{"tQ7#vLm2!xRp9@Wz", "very strong"}));

TEST(PassphraseCommand, PrintsFreshWordsSixUnlessToldOtherwise) {
    QSet<QByteArray> seen;
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("passphrase")}, QStringList{QStringLiteral("passphrase")},
          QStringList{QStringLiteral("passphrase"), QStringLiteral("--words=4")}}) {
        const CliRun run = runCli(arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err.constData();
        ASSERT_TRUE(run.out.endsWith('\n'));
        // trimmed() drops the final newline; split keeps empty parts, so a doubled space would
        // raise the count.
        const int words = run.out.trimmed().split(' ').size();
        EXPECT_EQ(words, arguments.size() == 1 ? 6 : 4) << run.out.constData();
        seen.insert(run.out);
    }
    // The first two runs share their arguments, so a fixed phrase would leave 2 entries.
    EXPECT_EQ(seen.size(), 3) << "each run draws anew";
}
} // namespace

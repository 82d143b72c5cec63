/*
 * Checks the plain text helpers behind the seeds list and the info card on packets built in
 * memory: the label search, the count line, and the short forms of title, key derivation, date, id
 * and locations. The search cases share one list of five labels and expect row numbers in it, so
 * the order of that list is part of each case. The card tests change one packet step by step, so
 * later expectations rest on the fields set before them.
 */
#include "browse/packet_info.h"
#include "browse/seed_filter.h"

#include "sheet_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The id repeats the label after "id-", a text found in none of the labels below. A search that
// also looked at ids would therefore match all five packets for that query instead of none.
QList<SeedPacket> packetsLabelled(const QStringList& labels) {
    QList<SeedPacket> packets;
    for (const QString& label : labels) {
        SeedPacket packet = samplePacket(label);
        packet.id = QStringLiteral("id-") + label;
        packets.append(packet);
    }
    return packets;
}

struct FilterCase {
    const char* name;
    QString query;
    // Expected indexes into the test's label list, in ascending order; empty when nothing matches.
    std::vector<qsizetype> rows;
};

class RowsMatchingLabelTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(RowsMatchingLabelTest, SearchesTheLabelOnlyIgnoringCaseAndAccents) {
    const QList<SeedPacket> packets = packetsLabelled(
        {QStringLiteral("My ledger"), QStringLiteral("Trezor"), QStringLiteral("old LEDGER"),
         QStringLiteral("Épargne enfants"), QStringLiteral("Noe\u0308l") /* decomposed ë */});
    // For the query LEDG the result is {0, 2}: "My ledger" is row 0 and "old LEDGER" row 2,
    // whatever the case of their letters.
    const QList<qsizetype> rows = rowsMatchingLabel(packets, GetParam().query);
    EXPECT_EQ(std::vector<qsizetype>(rows.begin(), rows.end()), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowsMatchingLabelTest,
    ::testing::Values(FilterCase{"EmptyQueryKeepsAll", QString(), {0, 1, 2, 3, 4}},
                      FilterCase{"UpperCaseSubstring", QStringLiteral("LEDG"), {0, 2}},
                      FilterCase{"AccentLeftOut", QStringLiteral("epargne"), {3}},
                      FilterCase{"AccentTypedInTheQuery", QStringLiteral("ÉPARGNE ENF"), {3}},
                      FilterCase{"ComposedQueryDecomposedLabel", QStringLiteral("noël"), {4}},
                      FilterCase{"IdIsNotSearched", QStringLiteral("id-"), {}},
                      FilterCase{"NoMatch", QStringLiteral("xyz"), {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SeedCountLineTest, PluralFromTwo) {
    // Zero takes the singular as one does, so a rule of "anything but one is plural" would fail
    // here.
    EXPECT_EQ(seedCountLine(0), QStringLiteral("0 seed"));
    EXPECT_EQ(seedCountLine(1), QStringLiteral("1 seed"));
    EXPECT_EQ(seedCountLine(3), QStringLiteral("3 seeds"));
}

TEST(PacketInfoTest, RowsOfTheInfoCard) {
    SeedPacket packet = samplePacket(QString());
    packet.id = QStringLiteral("imported-1234");
    // With an empty label the title falls back to a generic word.
    EXPECT_EQ(detailTitle(packet), QStringLiteral("Seed"));
    EXPECT_EQ(kdfSummary(packet), QStringLiteral("PBKDF2-SHA512 • 600k iter"));
    EXPECT_EQ(createdDatePart(packet), QStringLiteral("2025-03-14"));
    EXPECT_EQ(shortId(packet), QStringLiteral("imported..."));

    // 1999 iterations give 1k, because the thousands are cut and not rounded. A date text or an id
    // that is already short stays whole, without dots.
    packet.kdfIterations = 1999;
    packet.createdUtc = QStringLiteral("2025");
    packet.id = QStringLiteral("abc");
    EXPECT_EQ(kdfSummary(packet), QStringLiteral("PBKDF2-SHA512 • 1k iter"));
    EXPECT_EQ(createdDatePart(packet), QStringLiteral("2025"));
    EXPECT_EQ(shortId(packet), QStringLiteral("abc"));
}

TEST(PacketInfoTest, LocationsPreferEveryPathOverTheFirstOne) {
    SeedPacket packet = samplePacket(QStringLiteral("x"));
    EXPECT_TRUE(packetLocations(packet).isEmpty());
    // The single path counts only while the list of paths is empty; once that is filled it is
    // returned as it stands, so /a does not appear twice.
    packet.sourcePath = QStringLiteral("/a");
    EXPECT_EQ(packetLocations(packet), QStringList{QStringLiteral("/a")});
    packet.foundInPaths = {QStringLiteral("/a"), QStringLiteral("/b")};
    EXPECT_EQ(packetLocations(packet), packet.foundInPaths);
    EXPECT_EQ(locationsLabelKey(1), QStringLiteral("detail_location"));
    EXPECT_EQ(locationsLabelKey(2), QStringLiteral("detail_locations"));
}

} // namespace

/*
 * Checks how a hand-typed copy of a packet's text is compared with the expected text, line by
 * line. The table-driven test feeds checkTranscription() small variations of one three-line text
 * and compares the number, state and column of each reported line. The last test goes through a
 * real encrypted packet instead: it wraps the JSON as on the sheet, alters one character and looks
 * for that place in the plain report.
 */
#include "browse/transcription_check.h"

#include "browse/sheet_common.h"
#include "vault/packet_cipher.h"
#include "vault/seed_packet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace {

// Expected text of three lines; each case gives a copy and the report it must produce, written
// as one letter per line: m(atches), d(iffers) with its column, x (missing), + (extra).
const QString expected = QStringLiteral("{\"Version\":2,\"Label\":\n"
                                        "\"Wallet éà\",\"Salt\":\"c2FsdA==\",\n"
                                        "\"Tag\":\"dGFn\"}");

struct TranscriptionCase {
    // Written as a phrase, then turned into a valid test name by the lambda that ends the table.
    // Two names must not become equal once punctuation and spaces are replaced.
    const char* name;
    QString copy;
    // A column left out keeps the default of TranscribedLine, and the test compares it too, so a
    // line that doesn't differ must report that default.
    QList<TranscribedLine> lines;
};

class TranscriptionCheckTest : public ::testing::TestWithParam<TranscriptionCase> {};

TEST_P(TranscriptionCheckTest, ReportsEachLine) {
    const TranscriptionReport report = checkTranscription(expected, GetParam().copy);
    // Stops the test on a length mismatch, since the loop indexes both lists with the same i.
    ASSERT_EQ(report.lines.size(), GetParam().lines.size());
    for (qsizetype i = 0; i < report.lines.size(); ++i) {
        const TranscribedLine& got = report.lines[i];
        const TranscribedLine& want = GetParam().lines[i];
        EXPECT_EQ(got.number, want.number) << i;
        EXPECT_EQ(got.state, want.state) << i;
        EXPECT_EQ(got.column, want.column) << i;
    }
    // The expected overall verdict is derived from the case's own lines, so a single differing,
    // missing or extra line must make allMatch() false.
    const bool allMatch = std::all_of(GetParam().lines.begin(), GetParam().lines.end(),
                                      [](const auto& l) { return l.state == LineState::Matches; });
    EXPECT_EQ(report.allMatch(), allMatch);
}

constexpr auto m = LineState::Matches;
constexpr auto d = LineState::Differs;

// Columns start at 1. In the third line, the F of "dGFn" is character 10, so typing f there
// reports 10; leaving off the closing brace leaves 12 characters and reports 13. In the second
// line, à is character 10 but starts at byte 11 in UTF-8, because é before it takes two bytes.
// Blank lines don't count, so a copy holding just a space and a line break reports all three lines
// missing.
INSTANTIATE_TEST_SUITE_P(
    Cases, TranscriptionCheckTest,
    ::testing::Values(
        TranscriptionCase{"exact", expected, {{1, m}, {2, m}, {3, m}}},
        TranscriptionCase{"one wrong character on line 3",
                          QStringLiteral("{\"Version\":2,\"Label\":\n"
                                         "\"Wallet éà\",\"Salt\":\"c2FsdA==\",\n"
                                         "\"Tag\":\"dGfn\"}"),
                          {{1, m}, {2, m}, {3, d, 10}}},
        TranscriptionCase{"columns count characters, not bytes",
                          QStringLiteral("{\"Version\":2,\"Label\":\n"
                                         "\"Wallet éa\",\"Salt\":\"c2FsdA==\",\n"
                                         "\"Tag\":\"dGFn\"}"),
                          {{1, m}, {2, d, 10}, {3, m}}},
        TranscriptionCase{"spaces and tabs at the line ends, CRLF and blank lines",
                          QStringLiteral("  {\"Version\":2,\"Label\":   \r\n\r\n"
                                         "\t\"Wallet éà\",\"Salt\":\"c2FsdA==\",\t\r\n"
                                         "\"Tag\":\"dGFn\"}  \r\n\r\n"),
                          {{1, m}, {2, m}, {3, m}}},
        TranscriptionCase{"a space inside a line counts",
                          QStringLiteral("{\"Version\": 2,\"Label\":\n"
                                         "\"Wallet éà\",\"Salt\":\"c2FsdA==\",\n"
                                         "\"Tag\":\"dGFn\"}"),
                          {{1, d, 12}, {2, m}, {3, m}}},
        TranscriptionCase{"a line cut short differs after its last character",
                          QStringLiteral("{\"Version\":2,\"Label\":\n"
                                         "\"Wallet éà\",\"Salt\":\"c2FsdA==\",\n"
                                         "\"Tag\":\"dGFn\""),
                          {{1, m}, {2, m}, {3, d, 13}}},
        TranscriptionCase{"missing last line",
                          QStringLiteral("{\"Version\":2,\"Label\":\n"
                                         "\"Wallet éà\",\"Salt\":\"c2FsdA==\","),
                          {{1, m}, {2, m}, {3, LineState::Missing}}},
        TranscriptionCase{"extra line",
                          expected + QStringLiteral("\nmore"),
                          {{1, m}, {2, m}, {3, m}, {4, LineState::Extra}}},
        TranscriptionCase{
            "nothing typed",
            QStringLiteral(" \n"),
            {{1, LineState::Missing}, {2, LineState::Missing}, {3, LineState::Missing}}}),
    [](const auto& info) {
        // For example, "columns count characters, not bytes" becomes
        // "columns_count_characters__not_bytes".
        std::string name = info.param.name;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
        return name;
    });

// The sheet's own text block matches its packet, and the plain report names every line.
TEST(PacketTranscriptionTest, TheSheetsTextBlockMatchesAndAFaultIsNamed) {
    const SeedPacket packet =
        encryptSeedNow(QStringLiteral("abandon ability able"), QStringLiteral("pw"),
                       QStringLiteral("A long label that makes the packet wrap over lines"), {1});
    const QString block = wrapPacketText(packetJsonText(packet));
    // Two line breaks mean at least three lines, which the alteration below needs.
    ASSERT_GE(block.count(QLatin1Char('\n')), 2);
    EXPECT_TRUE(checkPacketTranscription(packet, block).allMatch());

    QString altered = block;
    // This is the index of the second line break, not of the third line's first character. If the
    // break is at 130, the line starts at 131, and index 135, five past the break, is column 5.
    const qsizetype lineThree =
        block.indexOf(QLatin1Char('\n'), block.indexOf(QLatin1Char('\n')) + 1);
    // Picking x or y by what already stands there guarantees a real change, whatever the packet's
    // text is.
    altered[lineThree + 5] =
        altered[lineThree + 5] == QLatin1Char('x') ? QLatin1Char('y') : QLatin1Char('x');
    const TranscriptionReport report = checkPacketTranscription(packet, altered);
    EXPECT_EQ(report.faultCount(), 1);
    // The untouched first line must be listed too, not just the faulty one.
    EXPECT_TRUE(plainReport(report).contains(QStringLiteral("line 1: ok\n")));
    EXPECT_TRUE(plainReport(report).contains(QStringLiteral("line 3: differs from column 5\n")));
}
} // namespace

/*
 * Checks a hand-typed copy against the expected text and reports a state for each line. Both texts
 * go through meaningfulLines, which trims them and drops blank lines, and checkTranscription then
 * pairs the remaining lines by position. The report can be counted or turned into plain text.
 */
#include "browse/transcription_check.h"

#include "browse/sheet_common.h"
#include "vault/seed_packet.h"

#include <QRegularExpression>

#include <algorithm>
#include <string>

namespace {
// In a line of blanks only, first is the end and last is the beginning, so the comparison fails
// and an empty string comes back.
std::u32string trimmedEnds(const QString& line) {
    const std::u32string chars = line.toStdU32String();
    const auto isBlank = [](char32_t c) { return c == U' ' || c == U'\t' || c == U'\r'; };
    const auto first = std::find_if_not(chars.begin(), chars.end(), isBlank);
    const auto last = std::find_if_not(chars.rbegin(), chars.rend(), isBlank).base();
    return first < last ? std::u32string(first, last) : std::u32string();
}

// Blank lines are dropped before anything is numbered, so a reported line number counts only lines
// with text.
QList<std::u32string> meaningfulLines(const QString& text) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QList<std::u32string> lines;
    for (const QString& line : text.split(lineBreak)) {
        std::u32string trimmed = trimmedEnds(line);
        if (!trimmed.empty())
            lines.append(std::move(trimmed));
    }
    return lines;
}

// std::mismatch stops at the end of the shorter line, so both ends must be reached for a match.
// Expected "ABC" against "ABD" differs from column 3, and so does "ABC" against "AB", where the
// copy just stops early.
TranscribedLine compareLine(int number, const std::u32string& expected,
                            const std::u32string& copy) {
    const auto [onExpected, onCopy] =
        std::mismatch(expected.begin(), expected.end(), copy.begin(), copy.end());
    if (onExpected == expected.end() && onCopy == copy.end())
        return {number, LineState::Matches, 0};
    return {number, LineState::Differs, static_cast<int>(onExpected - expected.begin()) + 1};
}
} // namespace

// A report without lines counts as matching, which is what two blank texts give.
bool TranscriptionReport::allMatch() const {
    return faultCount() == 0;
}

int TranscriptionReport::faultCount() const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const TranscribedLine& l) {
        return l.state != LineState::Matches;
    }));
}

TranscriptionReport checkTranscription(const QString& expected, const QString& copy) {
    const QList<std::u32string> wanted = meaningfulLines(expected);
    const QList<std::u32string> typed = meaningfulLines(copy);
    TranscriptionReport report;
    const qsizetype count = std::max(wanted.size(), typed.size());
    // Lines are not realigned after a gap: expected A, B, C and a copy of A, C give Matches,
    // Differs, Missing.
    for (qsizetype i = 0; i < count; ++i) {
        const int number = static_cast<int>(i) + 1;
        if (i >= typed.size())
            report.lines.append({number, LineState::Missing, 0});
        else if (i >= wanted.size())
            report.lines.append({number, LineState::Extra, 0});
        else
            report.lines.append(compareLine(number, wanted[i], typed[i]));
    }
    return report;
}

// The text is wrapped first because lines are compared one to one: the copy must break where
// wrapPacketText does.
TranscriptionReport checkPacketTranscription(const SeedPacket& packet, const QString& copy) {
    return checkTranscription(wrapPacketText(packetJsonText(packet)), copy);
}

QString plainReport(const TranscriptionReport& report) {
    QString text;
    for (const TranscribedLine& line : report.lines) {
        text += QStringLiteral("line %1: ").arg(line.number);
        switch (line.state) {
        case LineState::Matches:
            text += QStringLiteral("ok\n");
            break;
        case LineState::Differs:
            text += QStringLiteral("differs from column %1\n").arg(line.column);
            break;
        case LineState::Missing:
            text += QStringLiteral("missing\n");
            break;
        case LineState::Extra:
            text += QStringLiteral("extra\n");
            break;
        }
    }
    return text;
}

#pragma once

#include <QList>
#include <QString>

struct SeedPacket;

// A hand copy of a packet's text compared with the text itself, line by line.
enum class LineState { Matches, Differs, Missing, Extra };

struct TranscribedLine {
    int number = 0; // 1-based
    LineState state = LineState::Matches;
    int column = 0; // Differs: the first differing character, 1-based, in code points
};

struct TranscriptionReport {
    QList<TranscribedLine> lines;
    bool allMatch() const;
    int faultCount() const;
};

// Compares `copy` with `expected` (the packet's wrapped text, as printed on its sheet). Spaces
// and tabs at either end of a line, the kind of line break and blank lines are ignored: the
// printed text has none of them. A copy line beyond the last expected one is Extra; an
// expected line beyond the copy is Missing.
TranscriptionReport checkTranscription(const QString& expected, const QString& copy);

// The same against the text block of the packet's sheet.
TranscriptionReport checkPacketTranscription(const SeedPacket& packet, const QString& copy);

// "line 3: differs from column 17", one line each, in English for the command-line tool.
QString plainReport(const TranscriptionReport& report);

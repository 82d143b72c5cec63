#pragma once

#include "vault/seed_packet.h"

#include <QList>
#include <QString>

#include <optional>

// The packets of one input, as the import reads them, plus the whole text taken as one packet
// string when no line holds a packet on its own (a packet copied from a paper sheet, with
// line breaks inside its values).
struct InputPackets {
    QString sourceName; // the path, or "standard input"
    QList<SeedPacket> packets;
    // 1-based numbers of lines that start like a packet ("{", "QMv1:", "QMv2:") but could not
    // be read, so that a damaged line in a backup is reported rather than silently skipped.
    QList<int> damagedLines;
};

bool readsStandardInput(const std::optional<QString>& input);

// The bytes of the file (or of standard input for "-" or no argument), within the size bound of
// an import. Throws CliError (usage) when they cannot be read.
QByteArray readInputBytes(const std::optional<QString>& input);

// The name of the input in messages: the path, or "standard input".
QString inputName(const std::optional<QString>& input);

// Reads the file (or standard input for "-" or no argument) and finds its packets: in its text,
// or in the QR codes of an image or a PDF. Throws CliError (usage) when the input cannot be
// read or holds no packet.
InputPackets readInputPackets(const std::optional<QString>& input);

// What helps when a photo or a scan gives no packet, for messages.
extern const QString scanAdvice;

// The one packet of the input, or the one whose Id is `id`. Throws CliError (usage), listing
// the Ids, when there are several and no `id`, or when no packet has that Id.
const SeedPacket& choosePacket(const InputPackets& input, const std::optional<QString>& id);

// "Label (Id)" for messages, safe to show on a terminal.
QString packetTitle(const SeedPacket& packet);

// One line on standard error per damaged line of the input.
void warnAboutDamagedLines(const InputPackets& input);

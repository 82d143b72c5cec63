/*
 * Builds the command that prints the stored fields of each packet without opening it. runInspect
 * reads the input, warns about damaged lines and writes one block per packet, whose text describe
 * puts together from field lines. Values taken from the packet pass through displayText before
 * they reach the terminal.
 */
#include "cli/command.h"
#include "cli/console.h"
#include "cli/packet_input.h"
#include "cli/packet_opening.h"

namespace {
// The negative width pads the name on the right to 11 characters, so "Id" is followed by nine
// spaces and the values line up. The value is filled in last, so a "%1" inside it stays as it is.
QString field(const QString& name, const QString& value) {
    return QStringLiteral("  %1%2\n").arg(name, -11).arg(value);
}

QString describe(const SeedPacket& packet) {
    QString text = field(QStringLiteral("Label"), displayText(packet.label)) +
                   field(QStringLiteral("Id"), displayText(packet.id)) +
                   field(QStringLiteral("Created"), displayText(packet.createdUtc)) +
                   field(QStringLiteral("Algorithm"), displayText(packet.algorithm)) +
                   field(QStringLiteral("KDF"),
                         QStringLiteral("%1, %2 iterations")
                             .arg(displayText(packet.kdf), QString::number(packet.kdfIterations)));
    // A refused derivation cost adds a line but is no error here, since showing the fields derives
    // no key.
    if (std::optional<QString> refusal = kdfCostRefusal(packet))
        text += field(QStringLiteral("Note"),
                      *refusal + QStringLiteral("; this tool will not derive its key"));
    return text;
}

ExitCode runInspect(const ParsedArguments& arguments) {
    const InputPackets input = readInputPackets(arguments.input);
    warnAboutDamagedLines(input);
    const qsizetype count = input.packets.size();
    for (qsizetype i = 0; i < count; ++i) {
        // The blank line goes before each packet but the first, so the output neither starts nor
        // ends with one.
        if (i > 0)
            writeOut(QStringLiteral("\n"));
        writeOut(QStringLiteral("Packet %1 of %2\n").arg(i + 1).arg(count) +
                 describe(input.packets[i]));
    }
    return ExitCode::success;
}
} // namespace

Command inspectCommand() {
    return {QStringLiteral("inspect"),
            QStringLiteral("show the fields of each packet; no password needed"),
            QStringLiteral("Usage: quillmark-cli inspect [FILE|-]\n\n"
                           "Prints the label, Id, creation time, algorithm, key derivation and "
                           "iteration count of each packet. Needs no password. Lines that start "
                           "like a packet but cannot be read are reported on standard error.\n\n") +
                inputHelp,
            {},
            Inputs::one,
            false,
            runInspect};
}

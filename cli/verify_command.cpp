/*
 * Tries one password on the packets of the input and reports on each. The input is read before the
 * password is asked for, so an unreadable input fails without a prompt. A packet that does not
 * open is reported and the loop goes on. Damaged lines cannot be tried, but they are listed and
 * still make the command fail.
 */
#include "cli/command.h"
#include "cli/console.h"
#include "cli/packet_input.h"
#include "cli/packet_opening.h"
#include "cli/secret_input.h"

namespace {
// Tries the password on one packet; the mnemonic never leaves a wiped buffer.
bool verifyOne(const SeedPacket& packet, const SecretString& password) {
    try {
        checkPacketPassword(packet, password);
        writeOut(packetTitle(packet) + QStringLiteral(": ok\n"));
        return true;
    } catch (const CliError& failure) {
        writeOut(packetTitle(packet) + QStringLiteral(": ") + QString::fromUtf8(failure.what()) +
                 QLatin1Char('\n'));
        return false;
    }
}

ExitCode runVerify(const ParsedArguments& arguments) {
    const InputPackets input = readInputPackets(arguments.input);
    // Told whether the packets use up standard input, in which case a piped password is refused.
    SecretInput secrets(arguments.value(passwordFileOption.name),
                        readsStandardInput(arguments.input));
    const SecretString password = secrets.password();
    int opened = 0;
    for (const SeedPacket& packet : input.packets)
        opened += verifyOne(packet, password) ? 1 : 0;
    for (const int line : input.damagedLines)
        writeOut(QStringLiteral("line %1: damaged, not a readable packet\n").arg(line));
    QString summary =
        QStringLiteral("%1 of %2 packets opened").arg(opened).arg(input.packets.size());
    if (!input.damagedLines.isEmpty())
        summary += QStringLiteral(", %1 damaged line(s)").arg(input.damagedLines.size());
    writeOut(summary + QLatin1Char('\n'));
    // Both parts are needed because damaged lines are counted apart from the packets: 3 of 3
    // opened with 1 damaged line is still a failure.
    const bool allOpened = opened == input.packets.size() && input.damagedLines.isEmpty();
    return allOpened ? ExitCode::success : ExitCode::failed;
}
} // namespace

Command verifyCommand() {
    return {QStringLiteral("verify"),
            QStringLiteral("check that every packet opens with the password"),
            QStringLiteral("Usage: quillmark-cli verify [FILE|-] [--password-file PATH]\n\n"
                           "Asks for the password once and tries it on every packet of the "
                           "input, printing \"ok\" or \"wrong password / damaged\" for each. No "
                           "mnemonic is shown. A line that starts like a packet but cannot be "
                           "read counts as a failure. Exit status 0 only when every packet "
                           "opened.\n\n") +
                inputHelp + QStringLiteral("\nOptions:\n") + passwordFileHelp,
            {passwordFileOption},
            Inputs::one,
            false,
            runVerify};
}

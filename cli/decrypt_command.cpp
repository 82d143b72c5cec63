/*
 * Opens one packet and prints its mnemonic. runDecrypt leaves the input and the password to
 * openInputPacket and holds the result as a SecretString, which writeSecretOut sends out without
 * the stream buffer.
 */
#include "cli/command.h"
#include "cli/console.h"
#include "cli/packet_opening.h"

namespace {
ExitCode runDecrypt(const ParsedArguments& arguments) {
    // An exception here skips the write below, so a packet that doesn't open leaves no partial
    // result on standard output.
    const SecretString mnemonic = openInputPacket(arguments);
    writeSecretOut(mnemonic);
    return ExitCode::success;
}
} // namespace

Command decryptCommand() {
    return {QStringLiteral("decrypt"),
            QStringLiteral("print the mnemonic of one packet"),
            QStringLiteral("Usage: quillmark-cli decrypt [FILE|-] [--id ID] [--password-file "
                           "PATH]\n\n"
                           "Asks for the password and prints the packet's mnemonic on standard "
                           "output. An input with several packets needs --id; without it the "
                           "packets' Ids are listed.\n\n") +
                inputHelp +
                QStringLiteral("\nOptions:\n"
                               "  --id ID               the packet to decrypt\n") +
                passwordFileHelp,
            {idOption, passwordFileOption},
            Inputs::one,
            false,
            runDecrypt};
}

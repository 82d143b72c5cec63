/*
 * Opens packets with a password, or only tests the password, and turns the failures into command
 * errors. Both ways first refuse an iteration count outside the accepted bounds, so that a packet
 * cannot demand an endless derivation, and only then show the notice and start the work. The
 * notice is tied to a scope, so it disappears on success and on an exception alike.
 */
#include "cli/packet_opening.h"

#include "cli/cli_error.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/packet_input.h"
#include "cli/secret_input.h"
#include "vault/kdf_cost.h"
#include "vault/packet_cipher.h"

std::optional<QString> kdfCostRefusal(const SeedPacket& packet) {
    if (kdfCostAccepted(packet.kdfIterations))
        return std::nullopt;
    return QStringLiteral("KdfIterations %1 is outside %2..%3")
        .arg(packet.kdfIterations)
        .arg(minKdfIterations)
        .arg(maxKdfIterations);
}

namespace {
CliError wrongPassword() {
    return CliError(ExitCode::failed, QStringLiteral("wrong password / damaged"));
}

void refuseCostOutsideBounds(const SeedPacket& packet) {
    if (std::optional<QString> refusal = kdfCostRefusal(packet))
        throw CliError(ExitCode::failed, QStringLiteral("refused: ") + *refusal);
}
} // namespace

SecretString openPacket(const SeedPacket& packet, const SecretString& password) {
    refuseCostOutsideBounds(packet);
    const DerivationNotice notice;
    try {
        return SecretString(decryptPacketNow(packet, password.text()));
    } catch (const DecryptError&) {
        // A wrong password and a damaged packet get the same message, because a failed decryption
        // does not tell them apart.
        throw wrongPassword();
    }
}

void checkPacketPassword(const SeedPacket& packet, const SecretString& password) {
    refuseCostOutsideBounds(packet);
    const DerivationNotice notice;
    if (!packetOpensNow(packet, password.text()))
        throw wrongPassword();
}

// The terminal test is made once and kept, so the destructor erases a line only if this object
// wrote one.
DerivationNotice::DerivationNotice()
    : shown_(stderrIsTerminal()) {
    if (shown_)
        writeErr(QStringLiteral("Deriving key…"));
}

DerivationNotice::~DerivationNotice() {
    // Carriage return and erase-line: the notice leaves no trace once the key is there.
    if (shown_)
        writeErr(QStringLiteral("\r\x1b[K"));
}

// The packet is read before the password is asked for, so bad input fails without a prompt.
// SecretInput is told when the packet came from standard input, which is then used up. The chosen
// packet refers into the local input, which therefore has to stay until the packet is opened.
SecretString openInputPacket(const ParsedArguments& arguments) {
    const InputPackets input = readInputPackets(arguments.input);
    warnAboutDamagedLines(input);
    const SeedPacket& packet = choosePacket(input, arguments.value(idOption.name));
    SecretInput secrets(arguments.value(passwordFileOption.name),
                        readsStandardInput(arguments.input));
    const SecretString password = secrets.password();
    return openPacket(packet, password);
}

#pragma once

#include "cli/arguments.h"
#include "cli/secret_string.h"
#include "vault/seed_packet.h"

#include <optional>

// Why the packet's cost is refused, or nothing when it lies within the bounds the app keeps too
// (vault/kdf_cost.h).
std::optional<QString> kdfCostRefusal(const SeedPacket& packet);

// The packet's mnemonic. Shows "Deriving key…" while it works when standard error is a
// terminal. Throws CliError (failed) for a refused cost, a wrong password or a damaged packet,
// with a message that holds no secret.
SecretString openPacket(const SeedPacket& packet, const SecretString& password);

// The mnemonic of the input's packet (the one of --id when it holds several), with its password
// asked from --password-file, the terminal without echo, or a line of standard input (not when
// the packet itself comes from there). Throws CliError as readInputPackets,
// choosePacket and openPacket do.
SecretString openInputPacket(const ParsedArguments& arguments);

// Checks that the password opens the packet by the same test as the app's password rehearsal,
// without ever turning the mnemonic into text. Throws CliError (failed) like openPacket.
void checkPacketPassword(const SeedPacket& packet, const SecretString& password);

// Shows a line on standard error while a key is derived, when standard error is a terminal.
class DerivationNotice {
public:
    DerivationNotice();
    ~DerivationNotice();
    DerivationNotice(const DerivationNotice&) = delete;
    DerivationNotice& operator=(const DerivationNotice&) = delete;

private:
    bool shown_;
};

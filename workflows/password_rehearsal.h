#pragma once

#include "vault/seed_packet.h"
#include "workflows/guarded_try.h"

#include <QString>

#include <stop_token>

class BruteForceGuard;

// Checks that the password opens the packet, on the calling thread (a worker), on the same path
// as decryption (tryUnderGuard): a locked packet is refused before any derivation, a wrong
// password costs one attempt and a success clears the record. The plaintext never leaves a
// wiped buffer. Throws KdfCostRefused, before anything else and at no cost, for an iteration
// count out of bounds; DerivationCancelled when `stop` is triggered (no attempt is recorded
// then), and the guard's StoreError when it cannot be read or the outcome cannot be recorded.
GuardedTry rehearsePassword(const SeedPacket& packet, const QString& password,
                            BruteForceGuard& guard, const std::stop_token& stop);

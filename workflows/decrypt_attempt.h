#pragma once

#include "vault/seed_packet.h"
#include "workflows/guarded_try.h"

#include <QString>

#include <stop_token>

class BruteForceGuard;

// The answer of one decryption. It cannot be copied: the mnemonic moves from the worker to the
// screen without a second owner of its characters, so that wiping it overwrites the only copy.
struct DecryptAttempt {
    GuardedTry result;
    // The mnemonic after GuardedOutcome::Opened; empty otherwise. Wiped when the attempt goes.
    QString mnemonic;

    DecryptAttempt() = default;
    DecryptAttempt(DecryptAttempt&& other) noexcept = default;
    DecryptAttempt& operator=(DecryptAttempt&& other) noexcept;
    DecryptAttempt(const DecryptAttempt&) = delete;
    DecryptAttempt& operator=(const DecryptAttempt&) = delete;
    ~DecryptAttempt();
};

// Decrypts the packet with the password on the calling thread (a worker), on the same path as
// the password check (tryUnderGuard): a locked packet or a guard that cannot be read is refused
// before any derivation; a success clears the packet's record, any failure of the decryption
// or of that clearing costs one attempt. Throws KdfCostRefused, before anything else and at no
// cost, for an iteration count out of bounds; DerivationCancelled when `stop` is triggered (no
// attempt is recorded then), and the guard's StoreError when it cannot be read or a failure
// cannot be recorded.
DecryptAttempt attemptDecrypt(const SeedPacket& packet, const QString& password,
                              BruteForceGuard& guard, const std::stop_token& stop);

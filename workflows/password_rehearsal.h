#pragma once

#include "vault/seed_packet.h"

#include <QString>

#include <stop_token>

class BruteForceGuard;

enum class RehearsalOutcome {
    Passed,
    WrongPassword,
    // Locked out: nothing was derived and no attempt was spent.
    Locked,
};

struct Rehearsal {
    RehearsalOutcome outcome = RehearsalOutcome::WrongPassword;
    // After a wrong password: the attempts the guard leaves; 0 means the packet is now locked.
    int attemptsLeft = 0;
};

// Checks that the password opens the packet, on the calling thread (a worker), under the same
// guard as decryption: a locked packet is refused before any derivation, a wrong password costs
// one attempt and a success clears the record. The plaintext never leaves a wiped buffer.
// Throws DerivationCancelled when `stop` is triggered (no attempt is recorded then), and the
// guard's StoreError when the outcome cannot be recorded.
Rehearsal rehearsePassword(const SeedPacket& packet, const QString& password,
                           BruteForceGuard& guard, const std::stop_token& stop);

#pragma once

#include "vault/guard_target.h"

#include <functional>

class BruteForceGuard;

enum class GuardedOutcome {
    Opened,
    WrongPassword,
    // Locked out: refused before any derivation, and no attempt was spent.
    Locked,
};

struct GuardedTry {
    GuardedOutcome outcome = GuardedOutcome::WrongPassword;
    // After a wrong password: the attempts the guard leaves; 0 means the packet is now locked.
    int attemptsLeft = 0;
};

// The one way a password is tried on a packet, on the calling thread (a worker). The guard is
// asked first: a locked packet is refused, and a guard that cannot be read throws its
// StoreError, both before `open` derives anything. `open` answers whether the password opens
// the packet; a refusal, any failure of `open` and a record that cannot be cleared after a
// success each cost one attempt. DerivationCancelled from `open` passes through at no cost, and
// the guard's StoreError when a failure cannot be recorded.
GuardedTry tryUnderGuard(const GuardTarget& target, BruteForceGuard& guard,
                         const std::function<bool()>& open);

#pragma once

#include "vault/brute_force_guard.h"

#include <QString>

// The brute-force guard over the application's secure and preference stores, on appClock().
// Its calls block on the stores: build and use it on a worker.
BruteForceGuard appGuard();

struct GuardState {
    bool locked = false;
    int attemptsLeft = BruteForceGuard::maxAttempts;
};

// Whether the packet is locked out and how many attempts it has left. Throws StoreError.
GuardState readGuardState(const QString& id);

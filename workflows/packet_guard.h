#pragma once

#include "vault/brute_force_guard.h"
#include "vault/seed_packet.h"

// The brute-force guard over the application's secure and preference stores, on appClock().
// Its calls block on the stores: build and use it on a worker.
BruteForceGuard appGuard();

struct GuardState {
    bool locked = false;
    int attemptsLeft = BruteForceGuard::maxAttempts;
};

// Whether the packet is locked out and how many attempts it has left. Throws StoreError, and
// std::runtime_error when the cryptography module cannot be loaded for the content's digest.
GuardState readGuardState(const SeedPacket& packet);

#pragma once

#include "vault/seed_packet.h"

#include <QString>

#include <stop_token>

class BruteForceGuard;

struct DecryptAttempt {
    // The mnemonic after a success; wiped when the last copy goes.
    QString mnemonic;
    bool revealed = false;
    // After a failure: the attempts the guard leaves; 0 means the packet is now locked.
    int attemptsLeft = 0;

    DecryptAttempt() = default;
    DecryptAttempt(const DecryptAttempt&) = default;
    DecryptAttempt& operator=(const DecryptAttempt&) = default;
    ~DecryptAttempt();
};

// Decrypts the packet with the password on the calling thread (a worker) and records the
// outcome with the guard: a success clears the packet's record, any failure of the decryption
// or of that clearing costs one attempt. Throws DerivationCancelled when `stop` is triggered
// (no attempt is recorded then), and the guard's StoreError when a failure cannot be recorded.
DecryptAttempt attemptDecrypt(const SeedPacket& packet, const QString& password,
                              BruteForceGuard& guard, const std::stop_token& stop);

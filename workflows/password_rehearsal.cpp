#include "workflows/password_rehearsal.h"

#include "vault/brute_force_guard.h"
#include "vault/packet_cipher.h"

Rehearsal rehearsePassword(const SeedPacket& packet, const QString& password,
                           BruteForceGuard& guard, const std::stop_token& stop) {
    if (guard.isLocked(packet.id))
        return {RehearsalOutcome::Locked, 0};
    if (!packetOpensNow(packet, password, stop))
        return {RehearsalOutcome::WrongPassword, guard.recordFailure(packet.id)};
    guard.clearGuard(packet.id);
    return {RehearsalOutcome::Passed, BruteForceGuard::maxAttempts};
}

/*
 * Tries a password on a packet through the guard without handing back the plaintext; the cost
 * check comes first, outside the guard's count.
 */
#include "workflows/password_rehearsal.h"

#include "vault/guard_target.h"
#include "vault/packet_cipher.h"
#include "workflows/kdf_cost_refusal.h"

GuardedTry rehearsePassword(const SeedPacket& packet, const QString& password,
                            BruteForceGuard& guard, const std::stop_token& stop) {
    refuseOutOfBoundsCost(packet);
    return tryUnderGuard(guardTargetOf(packet), guard,
                         [&] { return packetOpensNow(packet, password, stop); });
}

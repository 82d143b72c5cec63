#include "workflows/password_rehearsal.h"

#include "vault/guard_target.h"
#include "vault/packet_cipher.h"

GuardedTry rehearsePassword(const SeedPacket& packet, const QString& password,
                            BruteForceGuard& guard, const std::stop_token& stop) {
    return tryUnderGuard(guardTargetOf(packet), guard,
                         [&] { return packetOpensNow(packet, password, stop); });
}

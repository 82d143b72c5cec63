/*
 * Builds a guard over the registered stores and reads one packet's lock and remaining attempts
 * through it.
 */
#include "workflows/packet_guard.h"

#include "lock/clock.h"
#include "platform/preference_store.h"
#include "platform/secure_store.h"
#include "platform/service_registry.h"

BruteForceGuard appGuard() {
    // The clock is passed as a function, so the guard can read the time afresh.
    return BruteForceGuard(services().get<SecureStore>(), services().get<PreferenceStore>(),
                           [] { return UtcMicros(std::chrono::milliseconds(appClock().nowMs())); });
}

GuardState readGuardState(const SeedPacket& packet) {
    const GuardTarget target = guardTargetOf(packet);
    BruteForceGuard guard = appGuard();
    const bool locked = guard.isLocked(target);
    return {locked, guard.remainingAttempts(target)};
}

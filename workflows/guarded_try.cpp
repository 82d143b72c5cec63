#include "workflows/guarded_try.h"

#include "vault/brute_force_guard.h"
#include "vault/pbkdf2.h"

GuardedTry tryUnderGuard(const GuardTarget& target, BruteForceGuard& guard,
                         const std::function<bool()>& open) {
    if (guard.isLocked(target))
        return {GuardedOutcome::Locked, 0};
    try {
        if (open()) {
            guard.clearGuard(target);
            return {GuardedOutcome::Opened, BruteForceGuard::maxAttempts};
        }
    } catch (const DerivationCancelled&) {
        throw;
    } catch (const std::exception&) {
        // A damaged packet, or a record that cannot be cleared: counted like a wrong password.
    }
    return {GuardedOutcome::WrongPassword, guard.recordFailure(target)};
}

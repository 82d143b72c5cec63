/*
 * Runs one password try on a packet. The iteration count is checked before the guard is involved;
 * the decryption then runs inside the guard's callback, which fills the mnemonic.
 */
#include "workflows/decrypt_attempt.h"

#include "lock/wipe.h"
#include "vault/guard_target.h"
#include "vault/packet_cipher.h"
#include "workflows/kdf_cost_refusal.h"

DecryptAttempt& DecryptAttempt::operator=(DecryptAttempt&& other) noexcept {
    // Without this test, a self-move would wipe the mnemonic it is meant to keep.
    if (this != &other) {
        wipe(mnemonic);
        result = other.result;
        mnemonic = std::move(other.mnemonic);
    }
    return *this;
}

DecryptAttempt::~DecryptAttempt() {
    wipe(mnemonic);
}

DecryptAttempt attemptDecrypt(const SeedPacket& packet, const QString& password,
                              BruteForceGuard& guard, const std::stop_token& stop) {
    refuseOutOfBoundsCost(packet);
    DecryptAttempt attempt;
    attempt.result = tryUnderGuard(guardTargetOf(packet), guard, [&] {
        attempt.mnemonic = decryptPacketNow(packet, password, stop);
        return true;
    });
    // The callback may have filled the mnemonic before a later step under the guard failed.
    if (attempt.result.outcome != GuardedOutcome::Opened)
        wipe(attempt.mnemonic);
    return attempt;
}

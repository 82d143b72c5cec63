#include "workflows/decrypt_attempt.h"

#include "lock/wipe.h"
#include "vault/brute_force_guard.h"
#include "vault/packet_cipher.h"

DecryptAttempt::~DecryptAttempt() {
    wipe(mnemonic);
}

DecryptAttempt attemptDecrypt(const SeedPacket& packet, const QString& password,
                              BruteForceGuard& guard, const std::stop_token& stop) {
    DecryptAttempt attempt;
    try {
        attempt.mnemonic = decryptPacketNow(packet, password, stop);
        guard.clearGuard(packet.id);
        attempt.revealed = true;
    } catch (const DerivationCancelled&) {
        throw;
    } catch (const std::exception&) {
        wipe(attempt.mnemonic);
        attempt.attemptsLeft = guard.recordFailure(packet.id);
    }
    return attempt;
}

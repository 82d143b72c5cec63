#include "workflows/decrypt_attempt.h"

#include "platform/service_registry.h"
#include "platform/store_error.h"
#include "tests/fakes/qstring_printer.h"
#include "tests/workflows/guarded_packet_test.h"
#include "vault/packet_cipher.h"
#include "workflows/packet_guard.h"

#include <gtest/gtest.h>

namespace {
const QString mnemonic = QStringLiteral("Abandon  ability able");

class DecryptAttemptTest : public GuardedPacketTest {
protected:
    SeedPacket packet = sealed(mnemonic);

    DecryptAttempt attempt(const QString& password, const std::stop_token& stop = {}) {
        BruteForceGuard guard = appGuard();
        return attemptDecrypt(packet, password, guard, stop);
    }
};

TEST_F(DecryptAttemptTest, FailuresCountDownToALockThatEndsWithTheAppClock) {
    for (const int left : {4, 3, 2, 1}) {
        const DecryptAttempt failed = attempt(wrongPassword);
        EXPECT_FALSE(failed.revealed);
        EXPECT_TRUE(failed.mnemonic.isEmpty());
        EXPECT_EQ(failed.attemptsLeft, left);
    }
    EXPECT_EQ(attempt(wrongPassword).attemptsLeft, 0);
    EXPECT_TRUE(readGuardState(packet.id).locked);
    clock.advanceSeconds(30);
    const GuardState after = readGuardState(packet.id);
    EXPECT_FALSE(after.locked);
    EXPECT_EQ(after.attemptsLeft, 5);
}

TEST_F(DecryptAttemptTest, ASuccessRevealsTheTextAndClearsTheRecord) {
    attempt(wrongPassword);
    attempt(wrongPassword);
    const DecryptAttempt success = attempt(rightPassword);
    EXPECT_TRUE(success.revealed);
    EXPECT_EQ(success.mnemonic, mnemonic);
    EXPECT_EQ(readGuardState(packet.id).attemptsLeft, 5);
    EXPECT_TRUE(secrets->entries.isEmpty());
}

TEST_F(DecryptAttemptTest, ADamagedPacketCostsAnAttemptLikeAWrongPassword) {
    packet.nonce = QStringLiteral("not base64!");
    EXPECT_EQ(attempt(rightPassword).attemptsLeft, 4);
}

TEST_F(DecryptAttemptTest, ACancelledDerivationCostsNoAttempt) {
    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW(attempt(wrongPassword, stop.get_token()), DerivationCancelled);
    EXPECT_TRUE(secrets->entries.isEmpty());
}

// The right password with a store that cannot clear the record is a failure, and a failure that
// cannot be recorded is the store's error, for the screen to show.
TEST_F(DecryptAttemptTest, AFailingStoreSurfacesAsItsError) {
    secrets->failing = true;
    EXPECT_THROW(attempt(rightPassword), StoreError);
    EXPECT_THROW(attempt(wrongPassword), StoreError);
}
} // namespace

#include "workflows/decrypt_attempt.h"

#include "i18n/translate.h"
#include "platform/service_registry.h"
#include "platform/store_error.h"
#include "settings/store_keys.h"
#include "tests/fakes/qstring_printer.h"
#include "tests/workflows/guarded_packet_test.h"
#include "vault/packet_cipher.h"
#include "workflows/packet_guard.h"
#include "workflows/password_rehearsal.h"

#include <gtest/gtest.h>

#include <functional>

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
        EXPECT_EQ(failed.result.outcome, GuardedOutcome::WrongPassword);
        EXPECT_TRUE(failed.mnemonic.isEmpty());
        EXPECT_EQ(failed.result.attemptsLeft, left);
    }
    EXPECT_EQ(attempt(wrongPassword).result.attemptsLeft, 0);
    EXPECT_TRUE(readGuardState(packet).locked);
    clock.advanceSeconds(30);
    const GuardState after = readGuardState(packet);
    EXPECT_FALSE(after.locked);
    EXPECT_EQ(after.attemptsLeft, 5);
}

TEST_F(DecryptAttemptTest, ASuccessRevealsTheTextAndClearsTheRecord) {
    attempt(wrongPassword);
    attempt(wrongPassword);
    const DecryptAttempt success = attempt(rightPassword);
    EXPECT_EQ(success.result.outcome, GuardedOutcome::Opened);
    EXPECT_EQ(success.mnemonic, mnemonic);
    EXPECT_EQ(readGuardState(packet).attemptsLeft, 5);
    EXPECT_TRUE(secrets->entries.isEmpty());
}

TEST_F(DecryptAttemptTest, ADamagedPacketCostsAnAttemptLikeAWrongPassword) {
    packet.nonce = QStringLiteral("not base64!");
    EXPECT_EQ(attempt(rightPassword).result.attemptsLeft, 4);
}

TEST_F(DecryptAttemptTest, ACancelledDerivationCostsNoAttempt) {
    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW(attempt(wrongPassword, stop.get_token()), DerivationCancelled);
    EXPECT_TRUE(secrets->entries.isEmpty());
}

// Decryption and the password check try the password on one path, which asks the guard before
// deriving: a lock-out that began after the screen opened refuses even the right password, and
// a guard that cannot be read (the keyring module missing) refuses with its error. A stopped
// token turns any derivation into DerivationCancelled, so these answers prove nothing was
// derived.
TEST_F(DecryptAttemptTest, BothWaysOfTryingAPasswordAskTheGuardBeforeDeriving) {
    const std::pair<const char*, std::function<GuardedOutcome(const std::stop_token&)>> ways[] = {
        {"decrypt",
         [&](const std::stop_token& stop) {
             BruteForceGuard guard = appGuard();
             return attemptDecrypt(packet, rightPassword, guard, stop).result.outcome;
         }},
        {"password check",
         [&](const std::stop_token& stop) {
             BruteForceGuard guard = appGuard();
             return rehearsePassword(packet, rightPassword, guard, stop).outcome;
         }},
    };
    std::stop_source stopped;
    stopped.request_stop();
    for (const auto& [name, tryRightPassword] : ways) {
        SCOPED_TRACE(name);
        secrets->entries = {
            {secure::bfLockUntil.forSeed(packet.id), QString::number(clock.nowMs() + 30000)},
            {secure::bfLockCount.forSeed(packet.id), QStringLiteral("1")}};
        const QMap<QString, QString> lockedOut = secrets->entries;
        EXPECT_EQ(tryRightPassword(stopped.get_token()), GuardedOutcome::Locked);
        EXPECT_TRUE(secrets->entries == lockedOut) << "the lock-out stays as it was";

        secrets->failing = true;
        secrets->failureMessage = translate(QStringLiteral("keyring_module_missing")).toStdString();
        EXPECT_THROW(tryRightPassword(stopped.get_token()), StoreError);
        secrets->failing = false;
    }
}

// The right password with a store that cannot clear the record is a failure, and a failure that
// cannot be recorded is the store's error, for the screen to show.
TEST_F(DecryptAttemptTest, AFailingStoreSurfacesAsItsError) {
    secrets->failing = true;
    EXPECT_THROW(attempt(rightPassword), StoreError);
    EXPECT_THROW(attempt(wrongPassword), StoreError);
}
} // namespace

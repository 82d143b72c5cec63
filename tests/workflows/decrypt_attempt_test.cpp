#include "workflows/decrypt_attempt.h"

#include "i18n/translate.h"
#include "platform/service_registry.h"
#include "platform/store_error.h"
#include "settings/store_keys.h"
#include "tests/fakes/qstring_printer.h"
#include "tests/workflows/guarded_packet_test.h"
#include "vault/kdf_cost.h"
#include "vault/packet_cipher.h"
#include "workflows/kdf_cost_refusal.h"
#include "workflows/packet_guard.h"
#include "workflows/password_rehearsal.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

namespace {
const QString mnemonic = QStringLiteral("Abandon  ability able");

using WayOfTrying = std::function<GuardedOutcome(const QString&, const std::stop_token&)>;

class DecryptAttemptTest : public GuardedPacketTest {
protected:
    SeedPacket packet = sealed(mnemonic);

    DecryptAttempt attempt(const QString& password, const std::stop_token& stop = {}) {
        BruteForceGuard guard = appGuard();
        return attemptDecrypt(packet, password, guard, stop);
    }

    // Decryption and the password check, on the fixture's packet.
    std::vector<std::pair<const char*, WayOfTrying>> waysOfTrying() {
        return {{"decrypt",
                 [this](const QString& password, const std::stop_token& stop) {
                     return attempt(password, stop).result.outcome;
                 }},
                {"password check", [this](const QString& password, const std::stop_token& stop) {
                     BruteForceGuard guard = appGuard();
                     return rehearsePassword(packet, password, guard, stop).outcome;
                 }}};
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
    std::stop_source stopped;
    stopped.request_stop();
    for (const auto& [name, tryPassword] : waysOfTrying()) {
        SCOPED_TRACE(name);
        secrets->entries = {
            {secure::bfLockUntil.forSeed(packet.id), QString::number(clock.nowMs() + 30000)},
            {secure::bfLockCount.forSeed(packet.id), QStringLiteral("1")}};
        const QMap<QString, QString> lockedOut = secrets->entries;
        EXPECT_EQ(tryPassword(rightPassword, stopped.get_token()), GuardedOutcome::Locked);
        EXPECT_TRUE(secrets->entries == lockedOut) << "the lock-out stays as it was";

        secrets->failing = true;
        secrets->failureMessage = translate(QStringLiteral("keyring_module_missing")).toStdString();
        EXPECT_THROW(tryPassword(rightPassword, stopped.get_token()), StoreError);
        secrets->failing = false;
    }
}

// A packet sets its own cost: one that would derive for minutes, or that no encryptor can have
// made, is refused with the bounds in the message, before any derivation (the token is stopped,
// so a derivation would throw DerivationCancelled) and at no attempt. The bounds themselves are
// tried.
TEST_F(DecryptAttemptTest, BothWaysOfTryingAPasswordRefuseAnIterationCountOutOfBounds) {
    setLanguage(QStringLiteral("en"));
    std::stop_source stopped;
    stopped.request_stop();
    for (const auto& [name, tryPassword] : waysOfTrying()) {
        SCOPED_TRACE(name);
        for (const int refused : {std::numeric_limits<int>::min(), -1, 0, maxKdfIterations + 1,
                                  std::numeric_limits<int>::max()}) {
            SCOPED_TRACE(refused);
            packet.kdfIterations = refused;
            try {
                tryPassword(rightPassword, stopped.get_token());
                ADD_FAILURE() << "not refused";
            } catch (const KdfCostRefused& refusal) {
                EXPECT_EQ(QString::fromUtf8(refusal.what()),
                          QStringLiteral("This packet asks for %1 key derivation iterations, "
                                         "outside the accepted 1 to 10000000: it is not opened.")
                              .arg(refused));
            }
            EXPECT_TRUE(secrets->entries.isEmpty()) << "no attempt is spent";
        }
        packet.kdfIterations = maxKdfIterations;
        EXPECT_THROW(tryPassword(rightPassword, stopped.get_token()), DerivationCancelled);
        packet = encryptSeedNow(mnemonic, rightPassword, QStringLiteral("L"), {minKdfIterations});
        EXPECT_EQ(tryPassword(rightPassword, {}), GuardedOutcome::Opened);
        packet = sealed(mnemonic);
    }
    setLanguage(QStringLiteral("fr"));
}

// The right password with a store that cannot clear the record is a failure, and a failure that
// cannot be recorded is the store's error, for the screen to show.
TEST_F(DecryptAttemptTest, AFailingStoreSurfacesAsItsError) {
    secrets->failing = true;
    EXPECT_THROW(attempt(rightPassword), StoreError);
    EXPECT_THROW(attempt(wrongPassword), StoreError);
}
} // namespace

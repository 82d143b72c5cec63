#include "settings/store_keys.h"
#include "tests/fakes/qstring_printer.h"
#include "tests/workflows/guarded_packet_test.h"
#include "vault/packet_cipher.h"
#include "workflows/decrypt_attempt.h"
#include "workflows/packet_guard.h"
#include "workflows/password_rehearsal.h"

#include <gtest/gtest.h>

// Password guesses are counted against the sealed content, whatever Id the packet carries: the Id
// is a label anyone can edit in a pasted packet.
namespace {
const QString attackerPassword = QStringLiteral("attacker's own password");

class GuardByContentTest : public GuardedPacketTest {
protected:
    SeedPacket victim = sealed(QStringLiteral("abandon ability able"));
    // A packet of the attacker's own, given the victim's Id: it opens with the attacker's password.
    SeedPacket attackerCopy = withId(encryptSeedNow(QStringLiteral("zoo zoo wrong"),
                                                    attackerPassword, QStringLiteral("L"), {1000}),
                                     victim.id);

    static SeedPacket withId(SeedPacket packet, const QString& id) {
        packet.id = id;
        return packet;
    }
    GuardedTry decrypt(const SeedPacket& packet, const QString& password) {
        BruteForceGuard guard = appGuard();
        return attemptDecrypt(packet, password, guard, {}).result;
    }
    GuardedTry check(const SeedPacket& packet, const QString& password) {
        BruteForceGuard guard = appGuard();
        return rehearsePassword(packet, password, guard, {});
    }
    void failUntilLocked(const SeedPacket& packet) {
        for (int i = 0; i < BruteForceGuard::maxAttempts; ++i)
            decrypt(packet, wrongPassword);
    }
};

TEST_F(GuardByContentTest, AnEditedIdGetsNoFreshAttempts) {
    for (const QString& editedId : {newPacketId(), QString(), victim.id.toUpper()}) {
        SCOPED_TRACE(editedId.toStdString());
        secrets->entries.clear();
        const SeedPacket edited = withId(victim, editedId);
        for (int i = 0; i < 3; ++i)
            decrypt(victim, wrongPassword);
        EXPECT_EQ(decrypt(edited, wrongPassword).attemptsLeft, 1);
        EXPECT_EQ(check(edited, wrongPassword).attemptsLeft, 0);
        EXPECT_EQ(decrypt(victim, rightPassword).outcome, GuardedOutcome::Locked);
        EXPECT_EQ(check(withId(victim, newPacketId()), rightPassword).outcome,
                  GuardedOutcome::Locked);
        EXPECT_TRUE(readGuardState(withId(victim, newPacketId())).locked);
    }
}

// Opening one's own packet under the victim's Id after each lock-out used to clear the victim's
// record, so that every lock-out lasted 30 s.
TEST_F(GuardByContentTest, OpeningAnotherContentUnderTheSameIdNeverEndsTheEscalation) {
    for (const int seconds : {30, 60, 120, 300, 600, 600}) {
        SCOPED_TRACE(seconds);
        failUntilLocked(victim);
        EXPECT_EQ(decrypt(attackerCopy, attackerPassword).outcome, GuardedOutcome::Opened);
        EXPECT_EQ(check(attackerCopy, attackerPassword).outcome, GuardedOutcome::Opened);
        clock.advanceSeconds(seconds - 1);
        EXPECT_EQ(decrypt(victim, rightPassword).outcome, GuardedOutcome::Locked);
        clock.advanceSeconds(1);
    }
    decrypt(victim, wrongPassword);
    decrypt(victim, wrongPassword);
    decrypt(attackerCopy, attackerPassword);
    EXPECT_EQ(decrypt(victim, wrongPassword).attemptsLeft, 2);
}

// An earlier version kept the record under the Id alone; it cannot tell which content it counted,
// so it counts for every content under that Id, and no success under that Id ends it.
TEST_F(GuardByContentTest, ARecordLeftUnderTheIdStillCountsAndNoSuccessEndsIt) {
    secrets->entries = {
        {secure::bfLockUntil.forSeed(victim.id), QString::number(clock.nowMs() + 30000)},
        {secure::bfLockCount.forSeed(victim.id), QStringLiteral("2")}};
    EXPECT_EQ(decrypt(attackerCopy, attackerPassword).outcome, GuardedOutcome::Locked);
    EXPECT_EQ(decrypt(victim, rightPassword).outcome, GuardedOutcome::Locked);

    clock.advanceSeconds(30);
    EXPECT_EQ(decrypt(attackerCopy, attackerPassword).outcome, GuardedOutcome::Opened);
    failUntilLocked(victim);
    clock.advanceSeconds(119);
    EXPECT_EQ(decrypt(victim, rightPassword).outcome, GuardedOutcome::Locked)
        << "the third lock-out lasts two minutes";
    clock.advanceSeconds(1);
    EXPECT_EQ(decrypt(victim, rightPassword).outcome, GuardedOutcome::Opened);
}

TEST_F(GuardByContentTest, OpeningAContentClearsItsRecordUnderEveryId) {
    for (int i = 0; i < 3; ++i)
        decrypt(victim, wrongPassword);
    EXPECT_EQ(check(withId(victim, newPacketId()), rightPassword).outcome, GuardedOutcome::Opened);
    EXPECT_TRUE(secrets->entries.isEmpty());
    EXPECT_EQ(decrypt(victim, wrongPassword).attemptsLeft, 4);
}

// Base64 that does not decode cannot be decrypted either: such a packet keeps being counted under
// its Id.
TEST_F(GuardByContentTest, APacketWhoseBase64DoesNotDecodeIsCountedUnderItsId) {
    SeedPacket damaged = victim;
    damaged.tag = QStringLiteral("not base64!");
    EXPECT_EQ(decrypt(damaged, rightPassword).attemptsLeft, 4);
    EXPECT_EQ(secrets->entries.keys(), QStringList{secure::bfAttempts.forSeed(victim.id)});
    EXPECT_EQ(readGuardState(damaged).attemptsLeft, 4);
}
} // namespace

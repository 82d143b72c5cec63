/*
 * Checks how failures are counted and turned into lock-outs, using stores in memory and a clock
 * that the tests move by hand. The fifth failure swaps the attempt counter for an end time and
 * raises a lock count, which picks the next length from 30, 60, 120, 300 and 600 seconds. The
 * first fixture runs its tests for a record under an Id and again for one under a content; the
 * second covers an Id's record that stands in for contents without their own. Many checks read the
 * stored entries directly, so key names and value formats are fixed here too.
 */
#include "vault/brute_force_guard.h"

#include "tests/fakes/memory_preference_store.h"
#include "tests/fakes/memory_secure_store.h"

#include <gtest/gtest.h>

namespace {
using namespace std::chrono;

const QString id = QStringLiteral("3f2a9c1e-0000-4000-8000-000000000000");
// 64 characters, the length of a SHA-256 digest in hex.
const QString content = QString(64, u'c');
const QString otherContent = QString(64, u'e');
// The record kept under the Id: written by earlier versions, and still for a packet whose
// Base64 does not decode.
const QString idAttemptsKey = QStringLiteral("bf_attempts_") + id;
const QString idLockUntilKey = QStringLiteral("bf_lock_until_") + id;
const QString idLockCountKey = QStringLiteral("bf_lock_count_") + id;

// ById gives the guard a target with no content, so its record falls back to the Id.
enum class Keyed { ById, ByContent };

// Every rule of the record holds alike for a record under a content and for one under an Id.
class BruteForceGuardTest : public ::testing::TestWithParam<Keyed> {
protected:
    MemorySecureStore secure;
    MemoryPreferenceStore preferences;
    UtcMicros now{sys_days{2025y / March / 14}};
    // The clock reads now through this on each call, so a test moves the guard's time just by
    // adding to now.
    BruteForceGuard guard{secure, preferences, [this] { return now; }};

    // Declared before the targets and keys below: members are initialized in this order, and
    // ownKey() reads it.
    const bool byContent = GetParam() == Keyed::ByContent;
    const GuardTarget target{id, byContent ? std::optional(content) : std::nullopt};
    const GuardTarget other{QStringLiteral("other"),
                            byContent ? std::optional(otherContent) : std::nullopt};
    const QString attemptsKey = ownKey("bf_attempts_");
    const QString lockUntilKey = ownKey("bf_lock_until_");
    const QString lockCountKey = ownKey("bf_lock_count_");

    QString ownKey(const char* prefix) const {
        // For the attempts this gives bf_attempts_sha256_ccc... by content and
        // bf_attempts_3f2a9c1e-... by Id.
        return QLatin1String(prefix) + (byContent ? QStringLiteral("sha256_") + content : id);
    }
    qint64 nowMillis() const { return duration_cast<milliseconds>(now.time_since_epoch()).count(); }

    // Five failures; returns the values recordFailure gave.
    std::vector<int> failFiveTimes() {
        std::vector<int> left;
        for (int i = 0; i < 5; ++i)
            left.push_back(guard.recordFailure(target));
        return left;
    }

    // The length of the lock-out that is running, found by moving the clock.
    seconds lockLength() {
        // The end is stored in milliseconds since the epoch. A missing entry reads as 0 and gives
        // a hugely negative length, so it cannot match an expected one.
        const qint64 until = secure.entries.value(lockUntilKey).toLongLong();
        return duration_cast<seconds>(milliseconds(until - nowMillis()));
    }
};

INSTANTIATE_TEST_SUITE_P(Records, BruteForceGuardTest,
                         ::testing::Values(Keyed::ById, Keyed::ByContent),
                         [](const ::testing::TestParamInfo<Keyed>& info) {
                             return info.param == Keyed::ById ? "ById" : "ByContent";
                         });

TEST_P(BruteForceGuardTest, FifthFailureLocksForThirtySeconds) {
    EXPECT_EQ(guard.remainingAttempts(target), 5);
    EXPECT_EQ(failFiveTimes(), (std::vector<int>{4, 3, 2, 1, 0}));
    EXPECT_TRUE(guard.isLocked(target));
    EXPECT_EQ(guard.remainingAttempts(target), 0);
    // The lock-out takes the place of the attempt counter, while the lock count stays for the next
    // one.
    EXPECT_FALSE(secure.entries.contains(attemptsKey));
    EXPECT_EQ(secure.entries.value(lockCountKey), QStringLiteral("1"));

    // The lock holds at 29999 ms and is over at exactly 30000 ms.
    now += 29999ms;
    EXPECT_TRUE(guard.isLocked(target));
    now += 1ms;
    EXPECT_FALSE(guard.isLocked(target));
    EXPECT_EQ(guard.remainingAttempts(target), 5);
    // Asking after the end also removes the expired entry, yet the lock count stays, so the next
    // lock-out is longer.
    EXPECT_FALSE(secure.entries.contains(lockUntilKey));
    EXPECT_EQ(secure.entries.value(lockCountKey), QStringLiteral("1"));
}

TEST_P(BruteForceGuardTest, LockOutsGrowThenStayAtTenMinutes) {
    // The sixth round stays at 600 s, the last step.
    for (const seconds expected : {30s, 60s, 120s, 300s, 600s, 600s}) {
        failFiveTimes();
        EXPECT_EQ(lockLength(), expected);
        now += expected;
        EXPECT_FALSE(guard.isLocked(target));
    }
}

TEST_P(BruteForceGuardTest, StoredValuesDecideTheNextLockOut) {
    struct Case {
        const char* lockCount;
        seconds expected;
    };
    // The stored count picks the step: 2 gives the third, 120 s, and 7 lies past the end and gives
    // the last. A negative count, a word and a number too big for 64 bits all act as 0.
    for (const Case& c : {Case{"7", 600s}, Case{"-4", 30s}, Case{"2", 120s}, Case{"junk", 30s},
                          Case{"99999999999999999999", 30s}}) {
        // The clock stands still here, so the lock-out of the case before would still be running
        // without this.
        guard.clearGuard(target);
        secure.entries[lockCountKey] = QString::fromLatin1(c.lockCount);
        failFiveTimes();
        EXPECT_EQ(lockLength(), c.expected) << c.lockCount;
    }
}

TEST_P(BruteForceGuardTest, DamagedValuesCountAsZero) {
    secure.entries[attemptsKey] = QStringLiteral("many");
    EXPECT_EQ(guard.remainingAttempts(target), 5);
    // Nine is over the limit of five, but what remains stops at 0 and does not go negative.
    secure.entries[attemptsKey] = QStringLiteral("9");
    EXPECT_EQ(guard.remainingAttempts(target), 0);
    EXPECT_EQ(guard.recordFailure(target), 0);
    // An end time that cannot be read does not lock, and it is removed.
    secure.entries[lockUntilKey] = QStringLiteral("soon");
    EXPECT_FALSE(guard.isLocked(target));
    EXPECT_FALSE(secure.entries.contains(lockUntilKey));
}

TEST_P(BruteForceGuardTest, SuccessClearsTheRecord) {
    failFiveTimes();
    // Waits out the lock-out, so the two failures below are counted as new attempts.
    now += 30s;
    guard.recordFailure(target);
    guard.recordFailure(target);
    guard.clearGuard(target);
    EXPECT_TRUE(secure.entries.isEmpty());
    failFiveTimes();
    // 30 s and not 60 s: a success forgets earlier lock-outs as well as attempts.
    EXPECT_EQ(lockLength(), 30s);
}

TEST_P(BruteForceGuardTest, RecordsAreKeptApart) {
    failFiveTimes();
    EXPECT_TRUE(guard.isLocked(target));
    EXPECT_FALSE(guard.isLocked(other));
    EXPECT_EQ(guard.remainingAttempts(other), 5);
}

TEST_P(BruteForceGuardTest, ResetEndsEveryRecordAndLegacyValue) {
    // By Id, these two keys are the same and the second value wins; by content, they are two
    // records and both must go.
    secure.entries[lockCountKey] = QStringLiteral("4");
    secure.entries[idLockCountKey] = QStringLiteral("2");
    failFiveTimes();
    guard.recordFailure(other);
    secure.entries[QStringLiteral("app_lock_pin_hash")] = QStringLiteral("kept");
    // No target names "old", so the reset has to find such keys in the store itself.
    preferences.setInt(QStringLiteral("bf_attempts_old"), 2);
    preferences.setBool(QStringLiteral("bf_locked_old"), true);
    preferences.setString(QStringLiteral("app_locale"), QStringLiteral("en"));

    guard.resetAllGuards();
    EXPECT_FALSE(guard.isLocked(target));
    EXPECT_EQ(secure.entries.keys(), QStringList{QStringLiteral("app_lock_pin_hash")});
    EXPECT_EQ(preferences.keys(), QStringList{QStringLiteral("app_locale")});
}

// Legacy preference values move into the record under the Id, which counts for a content that
// has no record of its own yet.
TEST_P(BruteForceGuardTest, LegacyValuesMoveIntoTheSecureStore) {
    // Three old attempts leave 2 of 5. Reading is enough to move the value, and it goes under the
    // Id even when the target has a content.
    preferences.setInt(QStringLiteral("bf_attempts_") + id, 3);
    EXPECT_EQ(guard.remainingAttempts(target), 2);
    EXPECT_EQ(secure.entries.value(idAttemptsKey), QStringLiteral("3"));
    EXPECT_TRUE(preferences.keys().isEmpty());

    secure.entries.clear();
    preferences.setInt(QStringLiteral("bf_attempts_") + id, 0);
    // The old lock was a plain flag without an end time, so a full 30 s starts when it is first
    // read; the clock moves 5 s before that to show the end is counted from the current time.
    preferences.setBool(QStringLiteral("bf_locked_") + id, true);
    now += 5s;
    EXPECT_TRUE(guard.isLocked(target));
    EXPECT_EQ(secure.entries.value(idLockUntilKey), QString::number(nowMillis() + 30000));
    // An old count of zero leaves no entry behind.
    EXPECT_FALSE(secure.entries.contains(idAttemptsKey));
    EXPECT_TRUE(preferences.keys().isEmpty());
    now += 30s;
    EXPECT_FALSE(guard.isLocked(target));
}

TEST_P(BruteForceGuardTest, LegacyValuesAreMigratedBeforeAFailureCounts) {
    // Four old attempts and this failure make five, so it locks at once. Counted before the move,
    // the failure would have been the first and left 4.
    preferences.setInt(QStringLiteral("bf_attempts_") + id, 4);
    preferences.setBool(QStringLiteral("bf_locked_") + id, false);
    EXPECT_EQ(guard.recordFailure(target), 0);
    EXPECT_TRUE(guard.isLocked(target));
    EXPECT_TRUE(preferences.keys().isEmpty());
}

TEST_P(BruteForceGuardTest, StoreFailuresPropagate) {
    // The error reaches the caller, so a store that cannot be read is never taken for an unlocked
    // target.
    secure.failing = true;
    EXPECT_THROW(guard.isLocked(target), StoreError);
    EXPECT_THROW(guard.recordFailure(target), StoreError);
    EXPECT_THROW(guard.resetAllGuards(), StoreError);
}

// A record under the Id, as an earlier version left it, cannot tell which content it counted.
class GuardRecordUnderTheIdTest : public ::testing::Test {
protected:
    MemorySecureStore secure;
    MemoryPreferenceStore preferences;
    UtcMicros now{sys_days{2025y / March / 14}};
    BruteForceGuard guard{secure, preferences, [this] { return now; }};
    const GuardTarget victim{id, content};
    // Another content under the same Id, such as a packet of one's own given the victim's Id.
    const GuardTarget sameIdOtherContent{id, otherContent};

    qint64 nowMillis() const { return duration_cast<milliseconds>(now.time_since_epoch()).count(); }
    void fail(const GuardTarget& target, int times) {
        for (int i = 0; i < times; ++i)
            guard.recordFailure(target);
    }
    // Reads only the content's own key, so a lock-out written under the Id would not be found.
    seconds lockLength(const QString& digest) {
        const qint64 until =
            secure.entries.value(QStringLiteral("bf_lock_until_sha256_") + digest).toLongLong();
        return duration_cast<seconds>(milliseconds(until - nowMillis()));
    }
};

TEST_F(GuardRecordUnderTheIdTest, CountsForEveryContentUnderTheIdUntilItHasItsOwn) {
    // Only the Id has a record here, so both contents under it are locked.
    secure.entries[idLockUntilKey] = QString::number(nowMillis() + 30000);
    secure.entries[idLockCountKey] = QStringLiteral("2");
    for (const GuardTarget& target : {victim, sameIdOtherContent})
        EXPECT_TRUE(guard.isLocked(target));
    EXPECT_FALSE(guard.isLocked(GuardTarget{QStringLiteral("other"), content}))
        << "a record under another Id is no record of this content";

    now += 30s;
    EXPECT_FALSE(guard.isLocked(victim));
    // The Id's 3 attempts leave the victim 2. Two failures reach five and lock under the content,
    // and the Id's count of 2 carries over to the third step, 120 s.
    secure.entries[idAttemptsKey] = QStringLiteral("3");
    EXPECT_EQ(guard.remainingAttempts(victim), 2);
    fail(victim, 2);
    EXPECT_EQ(lockLength(content), 120s) << "the lock-outs counted under the Id go on";
    // The victim's failures went to its own record: the Id's still says 3, so the other content
    // has 2 left.
    EXPECT_EQ(guard.remainingAttempts(sameIdOtherContent), 2);
}

// Opening one content never clears what the Id's record holds for the others, and opening the
// victim's own content frees it from the Id's record for good.
TEST_F(GuardRecordUnderTheIdTest, ASuccessLeavesItForTheOtherContents) {
    secure.entries[idAttemptsKey] = QStringLiteral("3");
    secure.entries[idLockCountKey] = QStringLiteral("2");

    // The success must leave a mark for this content, or the Id's 3 attempts would count for it
    // again.
    guard.clearGuard(sameIdOtherContent);
    EXPECT_EQ(guard.remainingAttempts(sameIdOtherContent), 5);
    EXPECT_EQ(guard.remainingAttempts(victim), 2);
    fail(victim, 2);
    EXPECT_EQ(lockLength(content), 120s);

    now += 120s;
    // After its own success the victim is back to five attempts, and its next lock-out is 30 s,
    // although the Id's count of 2 would have made it 120 s.
    guard.clearGuard(victim);
    EXPECT_EQ(guard.remainingAttempts(victim), 5);
    fail(victim, 5);
    EXPECT_EQ(lockLength(content), 30s);

    // Neither success touched the Id's record, which still holds for other contents.
    EXPECT_EQ(secure.entries.value(idAttemptsKey), QStringLiteral("3"));
    EXPECT_EQ(secure.entries.value(idLockCountKey), QStringLiteral("2"));
}
} // namespace

/*
 * Checks how the guard counts failures and locks an id out, using in-memory stores and a clock
 * moved by hand, so that lock-outs of minutes take no time. Failures raise an attempts entry; the
 * fifth replaces it with an end time and raises a lock count, which decides how long the next
 * lock-out lasts. Some tests call the guard and inspect the stored entries, others plant entries
 * and watch how the guard reads them. Older values in the preference store are moved to the secure
 * store on first use.
 */
#include "vault/brute_force_guard.h"

#include "tests/fakes/memory_preference_store.h"
#include "tests/fakes/memory_secure_store.h"

#include <gtest/gtest.h>

namespace {
using namespace std::chrono;

const QString id = QStringLiteral("3f2a9c1e-0000-4000-8000-000000000000");
const QString attemptsKey = QStringLiteral("bf_attempts_") + id;
const QString lockUntilKey = QStringLiteral("bf_lock_until_") + id;
const QString lockCountKey = QStringLiteral("bf_lock_count_") + id;

class BruteForceGuardTest : public ::testing::Test {
protected:
    MemorySecureStore secure;
    MemoryPreferenceStore preferences;
    // Declared before the guard, like the stores, because members are initialised in this order.
    // The guard's clock reads this member at each call, so "now += 30s" moves the guard's time
    // too.
    UtcMicros now{sys_days{2025y / March / 14}};
    BruteForceGuard guard{secure, preferences, [this] { return now; }};

    qint64 nowMillis() const { return duration_cast<milliseconds>(now.time_since_epoch()).count(); }

    // Five failures; returns the values recordFailure gave.
    std::vector<int> failFiveTimes() {
        std::vector<int> left;
        for (int i = 0; i < 5; ++i)
            left.push_back(guard.recordFailure(id));
        return left;
    }

    // The length of the lock-out that is running, found by moving the clock.
    seconds lockLength() {
        // The end time is stored as text in milliseconds since the epoch, so an end 30000 ms ahead
        // of now gives 30 s. A missing entry reads as 0 and gives a negative length.
        const qint64 until = secure.entries.value(lockUntilKey).toLongLong();
        return duration_cast<seconds>(milliseconds(until - nowMillis()));
    }
};

TEST_F(BruteForceGuardTest, FifthFailureLocksForThirtySeconds) {
    EXPECT_EQ(guard.remainingAttempts(id), 5);
    EXPECT_EQ(failFiveTimes(), (std::vector<int>{4, 3, 2, 1, 0}));
    EXPECT_TRUE(guard.isLocked(id));
    EXPECT_EQ(guard.remainingAttempts(id), 0);
    // The attempts entry is gone once the lock starts, so the id has its full five attempts again
    // when the lock ends.
    EXPECT_FALSE(secure.entries.contains(attemptsKey));
    EXPECT_EQ(secure.entries.value(lockCountKey), QStringLiteral("1"));

    // The end is exclusive: at 29999 ms the lock still holds, at exactly 30000 ms it is over.
    now += 29999ms;
    EXPECT_TRUE(guard.isLocked(id));
    now += 1ms;
    EXPECT_FALSE(guard.isLocked(id));
    EXPECT_EQ(guard.remainingAttempts(id), 5);
    // Asking after the end removes the expired end time but keeps the lock count, which makes the
    // next lock-out longer.
    EXPECT_FALSE(secure.entries.contains(lockUntilKey));
    EXPECT_EQ(secure.entries.value(lockCountKey), QStringLiteral("1"));
}

TEST_F(BruteForceGuardTest, LockOutsGrowThenStayAtTenMinutes) {
    // The second 600 s shows the cap. Moving the clock by exactly the expected length ends each
    // lock before the next five failures.
    for (const seconds expected : {30s, 60s, 120s, 300s, 600s, 600s}) {
        failFiveTimes();
        EXPECT_EQ(lockLength(), expected);
        now += expected;
        EXPECT_FALSE(guard.isLocked(id));
    }
}

TEST_F(BruteForceGuardTest, StoredValuesDecideTheNextLockOut) {
    struct Case {
        const char* lockCount;
        seconds expected;
    };
    // The stored count picks the length: "2" means two earlier lock-outs, so the third lasts 120
    // s, and "7" is past the end of the scale and gets 600 s. A negative count, plain text and a
    // number too large for 64 bits all count as 0 and give 30 s.
    for (const Case& c : {Case{"7", 600s}, Case{"-4", 30s}, Case{"2", 120s}, Case{"junk", 30s},
                          Case{"99999999999999999999", 30s}}) {
        // The clock stands still in this loop, so the lock of the previous case has to be cleared,
        // and before the new count is planted.
        guard.clearGuard(id);
        secure.entries[lockCountKey] = QString::fromLatin1(c.lockCount);
        failFiveTimes();
        EXPECT_EQ(lockLength(), c.expected) << c.lockCount;
    }
}

TEST_F(BruteForceGuardTest, DamagedValuesCountAsZero) {
    secure.entries[attemptsKey] = QStringLiteral("many");
    EXPECT_EQ(guard.remainingAttempts(id), 5);
    // More failures than the limit leave 0 attempts, not 5 - 9 = -4.
    secure.entries[attemptsKey] = QStringLiteral("9");
    EXPECT_EQ(guard.remainingAttempts(id), 0);
    EXPECT_EQ(guard.recordFailure(id), 0);
    // An end time that is not a number counts as no lock, and isLocked() deletes it.
    secure.entries[lockUntilKey] = QStringLiteral("soon");
    EXPECT_FALSE(guard.isLocked(id));
    EXPECT_FALSE(secure.entries.contains(lockUntilKey));
}

TEST_F(BruteForceGuardTest, SuccessClearsTheRecord) {
    failFiveTimes();
    // Past the first lock, the store still holds a lock count of 1, and two new failures add an
    // attempts entry. clearGuard() has to remove both: a count left behind would make the last
    // lock-out 60 s instead of 30 s.
    now += 30s;
    guard.recordFailure(id);
    guard.recordFailure(id);
    guard.clearGuard(id);
    EXPECT_TRUE(secure.entries.isEmpty());
    failFiveTimes();
    EXPECT_EQ(lockLength(), 30s);
}

TEST_F(BruteForceGuardTest, RecordsArePerId) {
    failFiveTimes();
    EXPECT_TRUE(guard.isLocked(id));
    EXPECT_FALSE(guard.isLocked(QStringLiteral("other")));
    EXPECT_EQ(guard.remainingAttempts(QStringLiteral("other")), 5);
}

TEST_F(BruteForceGuardTest, ResetEndsEveryRecordAndLegacyValue) {
    secure.entries[lockCountKey] = QStringLiteral("4");
    failFiveTimes();
    guard.recordFailure(QStringLiteral("other"));
    // The reset has to leave entries that are not the guard's alone, here and in the preferences
    // below.
    secure.entries[QStringLiteral("app_lock_pin_hash")] = QStringLiteral("kept");
    preferences.setInt(QStringLiteral("bf_attempts_old"), 2);
    preferences.setBool(QStringLiteral("bf_locked_old"), true);
    preferences.setString(QStringLiteral("app_locale"), QStringLiteral("en"));

    guard.resetAllGuards();
    EXPECT_FALSE(guard.isLocked(id));
    EXPECT_EQ(secure.entries.keys(), QStringList{QStringLiteral("app_lock_pin_hash")});
    EXPECT_EQ(preferences.keys(), QStringList{QStringLiteral("app_locale")});
}

TEST_F(BruteForceGuardTest, LegacyValuesMoveIntoTheSecureStore) {
    // Just asking moves the old value: 3 failures leave 5 - 3 = 2 attempts, the count is rewritten
    // as text and the preference is removed.
    preferences.setInt(QStringLiteral("bf_attempts_") + id, 3);
    EXPECT_EQ(guard.remainingAttempts(id), 2);
    EXPECT_EQ(secure.entries.value(attemptsKey), QStringLiteral("3"));
    EXPECT_TRUE(preferences.keys().isEmpty());

    secure.entries.clear();
    preferences.setInt(QStringLiteral("bf_attempts_") + id, 0);
    preferences.setBool(QStringLiteral("bf_locked_") + id, true);
    // The old flag has no end time, so a full 30 s starts at the first query. Moving the clock
    // first shows that the lock counts from that moment. The old count of 0 is not carried over.
    now += 5s;
    EXPECT_TRUE(guard.isLocked(id));
    EXPECT_EQ(secure.entries.value(lockUntilKey), QString::number(nowMillis() + 30000));
    EXPECT_FALSE(secure.entries.contains(attemptsKey));
    EXPECT_TRUE(preferences.keys().isEmpty());
    now += 30s;
    EXPECT_FALSE(guard.isLocked(id));
}

TEST_F(BruteForceGuardTest, LegacyValuesAreMigratedBeforeAFailureCounts) {
    preferences.setInt(QStringLiteral("bf_attempts_") + id, 4);
    preferences.setBool(QStringLiteral("bf_locked_") + id, false);
    // The 4 old failures plus this one make 5, so the id locks. Counted before the move, this
    // would be a first failure and return 4.
    EXPECT_EQ(guard.recordFailure(id), 0);
    EXPECT_TRUE(guard.isLocked(id));
    EXPECT_TRUE(preferences.keys().isEmpty());
}

TEST_F(BruteForceGuardTest, StoreFailuresPropagate) {
    // An unreadable store must not look like an empty record, which would answer "not locked" and
    // give fresh attempts.
    secure.failing = true;
    EXPECT_THROW(guard.isLocked(id), StoreError);
    EXPECT_THROW(guard.recordFailure(id), StoreError);
    EXPECT_THROW(guard.resetAllGuards(), StoreError);
}
} // namespace

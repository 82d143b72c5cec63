/*
 * Exercises the inactivity lock with a hand-moved clock and in-memory preferences, so no test
 * waits in real time. Settings reach the lock through loadSettings or through its setters, and the
 * outcome is read from the `locked` flag it was constructed with. The timing helpers stop one
 * millisecond before the deadline and then step onto it, so a lock that comes early fails as well
 * as one that comes late.
 */
#include "lock/auto_lock.h"
#include "settings/preferences.h"
#include "tests/fakes/manual_clock.h"
#include "tests/fakes/memory_preference_store.h"

#include <gtest/gtest.h>

namespace {

class AutoLockTest : public ::testing::Test {
protected:
    MemoryPreferenceStore prefs;
    ManualClock clock;
    ObservableBool locked{false};
    // Declared after the clock and the flag it is constructed with, so it is built after them and
    // destroyed before them.
    AutoLock autoLock{clock, locked};

    void enableWithTimeout(int seconds) {
        writePref(prefs, prefs::autoLockEnabled, true);
        writePref(prefs, prefs::autoLockTimeoutSec, seconds);
        autoLock.loadSettings(prefs);
    }
    // Advances to one millisecond before `ms` and checks the lock comes exactly then.
    void expectLockAfterMs(qint64 ms) {
        clock.advance(ms - 1);
        EXPECT_FALSE(locked.value());
        clock.advance(1);
        EXPECT_TRUE(locked.value());
    }
    void expectLockAfter(int seconds) { expectLockAfterMs(static_cast<qint64>(seconds) * 1000); }
};

TEST_F(AutoLockTest, MissingSettingsMeanOffWithThreeHundredSeconds) {
    autoLock.loadSettings(prefs);
    EXPECT_FALSE(autoLock.isEnabled());
    EXPECT_EQ(autoLock.timeoutSec(), 300);
    clock.advanceSeconds(10'000);
    EXPECT_FALSE(locked.value());
}

TEST_F(AutoLockTest, LocksAfterTheTimeoutWithoutActivity) {
    enableWithTimeout(300);
    expectLockAfter(300);
}

TEST_F(AutoLockTest, ActivityRestartsThePeriodAtMostOncePerSecond) {
    enableWithTimeout(300);
    clock.advanceSeconds(299);
    autoLock.noteActivity();
    clock.advance(500);
    autoLock.noteActivity(); // too close to the first: the period still counts from it
    clock.advance(499);
    autoLock.noteActivity(); // 999 ms after the first: still too close
    // 500 + 499 = 999 ms of the period that began at the first activity are gone, which leaves
    // 299'001 ms. Had a later call restarted it, the lock would come too late here.
    expectLockAfterMs(300'000 - 999);
}

TEST_F(AutoLockTest, ActivityAfterTheThrottleRestartsAgain) {
    enableWithTimeout(60);
    autoLock.noteActivity();
    clock.advance(1000);
    autoLock.noteActivity();
    // Exactly 1000 ms is enough to count again. Were the second call still ignored, the lock would
    // come after 59 s and the check before the last millisecond would fail.
    expectLockAfter(60);
}

TEST_F(AutoLockTest, ANewTimeoutCountsFromTheChange) {
    enableWithTimeout(300);
    clock.advanceSeconds(200);
    autoLock.setTimeout(prefs, 30);
    EXPECT_EQ(readPref(prefs, prefs::autoLockTimeoutSec), 30);
    expectLockAfter(30);
}

TEST_F(AutoLockTest, TurningOffStopsTheTimerAndUnlocks) {
    enableWithTimeout(30);
    clock.advanceSeconds(30);
    ASSERT_TRUE(locked.value());
    autoLock.setEnabled(prefs, false);
    EXPECT_FALSE(locked.value());
    EXPECT_FALSE(readPref(prefs, prefs::autoLockEnabled));
    clock.advanceSeconds(1000);
    EXPECT_FALSE(locked.value());
}

TEST_F(AutoLockTest, TurningOnStoresTheFlagAndStartsTheTimer) {
    autoLock.loadSettings(prefs);
    autoLock.setEnabled(prefs, true);
    EXPECT_TRUE(readPref(prefs, prefs::autoLockEnabled));
    expectLockAfter(300);
}

TEST_F(AutoLockTest, ATimeoutOfZeroOrLessNeverLocks) {
    for (const int seconds : {0, -5}) {
        enableWithTimeout(seconds);
        EXPECT_TRUE(autoLock.isEnabled());
        // The feature stays enabled but has no deadline at all.
        EXPECT_FALSE(autoLock.lockDueAtMs());
        clock.advanceSeconds(100'000);
        EXPECT_FALSE(locked.value()) << seconds;
    }
}

// The key that wakes the machine can reach the app before the report of the wake-up.
TEST_F(AutoLockTest, ActivityAfterASleepPastTheTimeoutLocksInsteadOfRestarting) {
    enableWithTimeout(300);
    // One second past the 300 s deadline: the activity call itself has to notice that the deadline
    // was missed.
    clock.sleep(301'000);
    autoLock.noteActivity();
    EXPECT_TRUE(locked.value());
}

TEST_F(AutoLockTest, ActivityWhileLockedIsIgnoredUntilUnlock) {
    enableWithTimeout(30);
    clock.advanceSeconds(30);
    autoLock.noteActivity();
    // The ignored activity must not create a deadline while locked; the full 30 s start only at
    // the unlock, 5 s later.
    EXPECT_FALSE(autoLock.lockDueAtMs());
    clock.advanceSeconds(5);
    autoLock.unlock();
    EXPECT_FALSE(locked.value());
    expectLockAfter(30);
}

} // namespace

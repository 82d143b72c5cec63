/*
 * Drives the session lock follower with a fake monitor and checks when a locking session also
 * locks the app. The monitor's report makes the follower ask the fixture's lambda about a PIN; the
 * answer arrives later, so tests process events until checking() is false. Then they compare the
 * app lock with sleepsLetGo, the fake's count of released sleeps. A separate test drives the sleep
 * hold through its two conditions, auto-lock and the PIN.
 */
#include "lock/session_lock_follower.h"

#include "lock/auto_lock.h"
#include "lock/sleep_hold.h"
#include "settings/preferences.h"
#include "tests/fakes/fake_session_lock_monitor.h"
#include "tests/fakes/manual_clock.h"
#include "tests/fakes/memory_preference_store.h"

#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace {

enum class Pin { set, unset, storeFails };

class SessionLockFollowerTest : public ::testing::Test {
protected:
    MemoryPreferenceStore prefs;
    ManualClock clock;
    ObservableBool locked{false};
    AutoLock autoLock{clock, locked};
    FakeSessionLockMonitor monitor;
    Pin pin = Pin::set;
    std::atomic<int> questions = 0;
    // Declared last because it refers to the members above, which must be built before it and
    // outlive it.
    SessionLockFollower follower{monitor, autoLock, locked, [this] {
                                     ++questions;
                                     // The follower has to treat this as a possible PIN and lock,
                                     // as the last row of the first test expects.
                                     if (pin == Pin::storeFails)
                                         throw std::runtime_error("keyring unavailable");
                                     return pin == Pin::set;
                                 }};

    void lockSessionAndWait() {
        monitor.lockSession();
        // The wait runs the event loop, without which the answer could not arrive. A timeout
        // leaves only this helper, not the calling test.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !follower.checking(); }, 20000));
    }
};

TEST_F(SessionLockFollowerTest, LocksOnlyWithAutoLockOnAndAPin) {
    const struct {
        const char* name;
        bool autoLockOn;
        Pin pin;
        bool locks;
    } cases[] = {
        {"auto-lock on, PIN set", true, Pin::set, true},
        {"auto-lock on, no PIN", true, Pin::unset, false},
        {"auto-lock off, PIN set", false, Pin::set, false},
        {"auto-lock on, the store cannot say", true, Pin::storeFails, true},
    };
    int letGoAtLock = -1;
    // Takes the count at the moment of locking. In the first case it reads 0 here and 1 after the
    // wait, which proves that the lock came before the release.
    QObject::connect(&locked, &ObservableBool::changed, [&](bool on) {
        if (on)
            letGoAtLock = monitor.sleepsLetGo;
    });
    for (const auto& c : cases) {
        autoLock.setEnabled(prefs, c.autoLockOn);
        locked.set(false);
        pin = c.pin;
        // The count runs on across the cases, so each one compares with its own start.
        const int letGo = monitor.sleepsLetGo;
        letGoAtLock = -1;
        lockSessionAndWait();
        EXPECT_EQ(locked.value(), c.locks) << c.name;
        EXPECT_EQ(monitor.sleepsLetGo, letGo + 1) << c.name << ": a waiting sleep goes on";
        if (c.locks) {
            EXPECT_EQ(letGoAtLock, letGo) << c.name << ": the sleep still waited at the lock";
        }
    }
}

TEST_F(SessionLockFollowerTest, AsksNothingWhileOffOrAlreadyLocked) {
    lockSessionAndWait(); // auto-lock is off by default
    autoLock.setEnabled(prefs, true);
    locked.set(true);
    lockSessionAndWait();
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(monitor.sleepsLetGo, 2) << "nothing to lock: the sleep goes on at once";
}

TEST_F(SessionLockFollowerTest, ASecondReportWhileAskingLetsTheSleepGoOnlyAfterTheAnswer) {
    autoLock.setEnabled(prefs, true);
    monitor.lockSession();
    monitor.lockSession();
    // No events have run since the first report, so its answer is still outstanding.
    EXPECT_EQ(monitor.sleepsLetGo, 0);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !follower.checking(); }, 20000));
    EXPECT_TRUE(locked.value());
    EXPECT_EQ(monitor.sleepsLetGo, 1);
    EXPECT_EQ(questions, 1);
}

// The sleep waits for the lock only while the app lock is armed, and follows each change.
TEST(SleepHoldTest, HoldsTheSleepWhileAutoLockIsOnAndAPinIsSet) {
    MemoryPreferenceStore prefs;
    ManualClock clock;
    ObservableBool locked{false};
    AutoLock autoLock{clock, locked};
    ObservableBool pinSet{false};
    FakeSessionLockMonitor monitor;
    // Starts out true, so that false after construction shows the hold has asked by itself.
    monitor.holding = true;
    SleepHold hold(monitor, autoLock, pinSet);
    EXPECT_FALSE(monitor.holding) << "asked at once";
    // Each step changes one condition only, so a missed notification from either side shows up.
    const struct {
        bool autoLockOn;
        bool pinSet;
        bool holding;
    } steps[] = {
        {true, false, false}, {true, true, true},   {false, true, false},
        {true, true, true},   {true, false, false},
    };
    for (const auto& step : steps) {
        autoLock.setEnabled(prefs, step.autoLockOn);
        pinSet.set(step.pinSet);
        EXPECT_EQ(monitor.holding, step.holding)
            << "auto-lock " << step.autoLockOn << ", PIN " << step.pinSet;
    }
    pinSet.set(true);
    // Changes the stored setting behind auto-lock's back; only loadSettings makes it known.
    writePref(prefs, prefs::autoLockEnabled, false);
    autoLock.loadSettings(prefs);
    EXPECT_FALSE(monitor.holding) << "settings read again";
}

TEST_F(SessionLockFollowerTest, AutoLockTurnedOffWhileAskingDoesNotLock) {
    autoLock.setEnabled(prefs, true);
    monitor.lockSession();
    // The answer will still be that a PIN is set, so auto-lock must count as it stands when the
    // answer arrives.
    autoLock.setEnabled(prefs, false);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !follower.checking(); }, 20000));
    EXPECT_FALSE(locked.value());
}

} // namespace

/*
 * Checks that locking the desktop session also locks the app when auto-lock is on and a PIN
 * exists. The fake monitor reports the session lock, the follower asks the callback whether there
 * is a PIN, and the outcome shows in the shared locked flag. The answer may come later, so the
 * tests wait until checking() is false before they look.
 */
#include "lock/session_lock_follower.h"

#include "lock/auto_lock.h"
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

// The follower comes last because its callback uses pin and questions; being destroyed first, it
// cannot outlive them.
class SessionLockFollowerTest : public ::testing::Test {
protected:
    MemoryPreferenceStore prefs;
    ManualClock clock;
    ObservableBool locked{false};
    AutoLock autoLock{clock, locked};
    FakeSessionLockMonitor monitor;
    Pin pin = Pin::set;
    std::atomic<int> questions = 0;
    SessionLockFollower follower{monitor, autoLock, locked, [this] {
                                     ++questions;
                                     if (pin == Pin::storeFails)
                                         throw std::runtime_error("keyring unavailable");
                                     return pin == Pin::set;
                                 }};

    void lockSessionAndWait() {
        monitor.lockSession();
        // A failed assertion here leaves just this helper, and the calling test goes on.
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
    for (const auto& c : cases) {
        autoLock.setEnabled(prefs, c.autoLockOn);
        // An earlier case may have locked the app, and a locked app is not asked about again.
        locked.set(false);
        pin = c.pin;
        lockSessionAndWait();
        EXPECT_EQ(locked.value(), c.locks) << c.name;
    }
}

TEST_F(SessionLockFollowerTest, AsksNothingWhileOffOrAlreadyLocked) {
    lockSessionAndWait(); // auto-lock is off by default
    autoLock.setEnabled(prefs, true);
    locked.set(true);
    lockSessionAndWait();
    EXPECT_EQ(questions, 0);
}

TEST_F(SessionLockFollowerTest, AutoLockTurnedOffWhileAskingDoesNotLock) {
    autoLock.setEnabled(prefs, true);
    monitor.lockSession();
    // The PIN is set, so the answer favours locking; the setting as it was when the question was
    // asked must not decide.
    autoLock.setEnabled(prefs, false);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !follower.checking(); }, 20000));
    EXPECT_FALSE(locked.value());
}

} // namespace

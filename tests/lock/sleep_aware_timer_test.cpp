// The system clock's timers across a sleep of the machine: Qt's timers stand still while it
// sleeps, so a deadline that passed meanwhile must be met at the wake-up, not a sleep later.
#include "lock/auto_lock.h"
#include "lock/clock.h"
#include "platform/service_registry.h"
#include "settings/preferences.h"
#include "tests/fakes/fake_sleep_monitor.h"
#include "tests/fakes/memory_preference_store.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The fake monitor goes into the global registry before a test creates timers, as that is how its
// wake-up reaches them. Clearing before and after keeps services of other tests out and this fake
// from staying behind.
class SleepAwareTimerTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeSleepMonitor> machine = std::make_shared<FakeSleepMonitor>();

    void SetUp() override {
        services().clear();
        services().add<SleepMonitor>(machine);
    }
    void TearDown() override { services().clear(); }
};

TEST_F(SleepAwareTimerTest, ATimerThatFellDueDuringSleepFiresAtTheWakeUp) {
    // A one-shot of 300 seconds is overdue after 301 but keeps running after 200. Ten missed
    // periods of 60 seconds give one report, not ten, and the repeating timer goes on.
    const struct {
        const char* name;
        TimerKind kind;
        int periodSeconds;
        int sleptSeconds;
        int fired;
        bool activeAfter;
    } cases[] = {
        {"one-shot, due", TimerKind::SingleShot, 300, 301, 1, false},
        {"one-shot, not yet due", TimerKind::SingleShot, 300, 200, 0, true},
        {"repeating, ten periods slept", TimerKind::Repeating, 60, 600, 1, true},
    };
    for (const auto& c : cases) {
        std::unique_ptr<Timer> timer = systemClock().createTimer(c.kind);
        int fired = 0;
        QObject::connect(timer.get(), &Timer::timeout, [&] { ++fired; });
        timer->start(std::chrono::seconds(c.periodSeconds));
        machine->sleep(c.sleptSeconds * 1000);
        machine->wakeUp();
        // No event loop runs in this test, so the timeout must be emitted within wakeUp() itself.
        EXPECT_EQ(fired, c.fired) << c.name;
        EXPECT_EQ(timer->isActive(), c.activeAfter) << c.name;
    }
}

TEST_F(SleepAwareTimerTest, TheAutoLockLocksAtTheWakeUpOrAtTheFirstKeyBeforeIt) {
    const struct {
        const char* name;
        // A key press can arrive before the wake-up report. noteActivity() must then notice the
        // passed deadline instead of simply starting the countdown again.
        void (*wake)(FakeSleepMonitor&, AutoLock&);
    } cases[] = {
        {"wake-up report", [](FakeSleepMonitor& machine, AutoLock&) { machine.wakeUp(); }},
        {"key first", [](FakeSleepMonitor&, AutoLock& lock) { lock.noteActivity(); }},
    };
    for (const auto& c : cases) {
        MemoryPreferenceStore prefs;
        writePref(prefs, prefs::autoLockEnabled, true);
        ObservableBool locked(false);
        AutoLock autoLock(systemClock(), locked);
        autoLock.loadSettings(prefs);
        // One millisecond over five minutes, with no delay written to the preferences beforehand.
        machine->sleep(300'001);
        c.wake(*machine, autoLock);
        EXPECT_TRUE(locked.value()) << c.name;
    }
}

} // namespace

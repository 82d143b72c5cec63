#include "workflows/secret_clipboard.h"

#include "lock/auto_lock.h"
#include "lock/clock.h"
#include "platform/service_registry.h"
#include "tests/fakes/fake_sleep_monitor.h"
#include "tests/fakes/manual_clock.h"
#include "tests/fakes/memory_clipboard.h"
#include "tests/fakes/qstring_printer.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
const QString mnemonic = QStringLiteral("abandon ability able about");

class SecretClipboardTest : public ::testing::Test {
protected:
    std::shared_ptr<MemoryClipboard> clipboard = std::make_shared<MemoryClipboard>();
    ManualClock clock;

    void SetUp() override {
        services().clear();
        services().add<Clipboard>(clipboard);
        installAppClock(&clock);
        lockedNotifier().set(false);
    }
    void TearDown() override {
        secretClipboard().clearIfStillOurs();
        installAppClock(nullptr);
        services().clear();
    }
};

TEST_F(SecretClipboardTest, ACopyIsSecretAndEmptiedSixtySecondsAfterTheLatestCopy) {
    secretClipboard().copy(mnemonic);
    EXPECT_EQ(clipboard->text, mnemonic);
    EXPECT_TRUE(clipboard->lastWasSecret);
    clock.advanceSeconds(30);
    secretClipboard().copy(mnemonic);
    clock.advanceSeconds(59);
    EXPECT_EQ(clipboard->text, mnemonic);
    clock.advanceSeconds(1);
    EXPECT_EQ(clipboard->text, QString());
}

// The scheduled clearing empties the clipboard whatever it holds by then (the mnemonic may have
// been pasted on); quitting and locking empty it only while it still holds our copy.
TEST_F(SecretClipboardTest, TheScheduledClearingEmptiesWhateverTheClipboardHolds) {
    secretClipboard().copy(mnemonic);
    clipboard->writeText(QStringLiteral("copied elsewhere"));
    clock.advanceSeconds(60);
    EXPECT_EQ(clipboard->text, QString());
}

TEST_F(SecretClipboardTest, LockingEmptiesOurCopyAtOnce) {
    secretClipboard().copy(mnemonic);
    lockedNotifier().set(true);
    EXPECT_EQ(clipboard->text, QString());
    lockedNotifier().set(false);
}

TEST_F(SecretClipboardTest, LockingLeavesSomethingElseCopiedSince) {
    secretClipboard().copy(mnemonic);
    clipboard->writeText(QStringLiteral("copied elsewhere"));
    lockedNotifier().set(true);
    EXPECT_EQ(clipboard->text, QStringLiteral("copied elsewhere"));
    lockedNotifier().set(false);
}

// On the system clock, whose timers stand still while the machine sleeps.
TEST_F(SecretClipboardTest, ACopyWhoseMinutePassedDuringSleepIsEmptiedAtTheWakeUp) {
    auto machine = std::make_shared<FakeSleepMonitor>();
    services().add<SleepMonitor>(machine);
    installAppClock(nullptr);
    secretClipboard().copy(mnemonic);
    machine->sleep(30'000);
    machine->wakeUp();
    EXPECT_EQ(clipboard->text, mnemonic);
    machine->sleep(30'000);
    machine->wakeUp();
    EXPECT_EQ(clipboard->text, QString());
}

TEST_F(SecretClipboardTest, QuittingEmptiesOurCopyAtOnce) {
    secretClipboard().copy(mnemonic);
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec(); // emits aboutToQuit when its loop ends
    EXPECT_EQ(clipboard->text, QString());
}
} // namespace

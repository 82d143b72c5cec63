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

// A compositor that lets only the focused window set the clipboard, with our window elsewhere
// when the minute is up.
class DeferredClearingTest : public SecretClipboardTest {
protected:
    void SetUp() override {
        SecretClipboardTest::SetUp();
        clipboard->focusOnlyWrites = true;
        secretClipboard().copy(mnemonic);
        clipboard->focused = false;
    }
    void focusBack() {
        clipboard->focused = true;
        secretClipboard().windowActivated();
    }
};

TEST_F(DeferredClearingTest, AClearingRefusedInTheBackgroundIsDoneWhenTheFocusComesBack) {
    clock.advanceSeconds(60);
    EXPECT_EQ(clipboard->text, mnemonic);
    EXPECT_TRUE(secretClipboard().clearingPending());
    secretClipboard().userInput(); // input elsewhere on the desktop changes nothing
    EXPECT_EQ(clipboard->text, mnemonic);
    focusBack();
    EXPECT_EQ(clipboard->text, QString());
}

// Qt sets the clipboard with the serial of the latest key or click: a compositor that checks it
// may refuse the clearing on the focus change alone and keep serving its copy of the mnemonic.
TEST_F(DeferredClearingTest, TheFirstInputAfterTheFocusClearsOnceMore) {
    clock.advanceSeconds(60);
    focusBack();
    clipboard->text = mnemonic; // the compositor's kept copy
    secretClipboard().userInput();
    EXPECT_EQ(clipboard->text, QString());
    clipboard->writeText(QStringLiteral("copied elsewhere"));
    secretClipboard().userInput();
    EXPECT_EQ(clipboard->text, QStringLiteral("copied elsewhere"));
    EXPECT_FALSE(secretClipboard().clearingPending());
}

// A display server that keeps our copy although it took the write.
TEST_F(DeferredClearingTest, AClipboardStillHoldingOurCopyAfterTheAttemptIsClearedAtTheFocus) {
    clipboard->focused = true;
    clipboard->refuseWrites = true;
    clock.advanceSeconds(60);
    EXPECT_TRUE(secretClipboard().clearingPending());
    clipboard->refuseWrites = false;
    focusBack();
    EXPECT_EQ(clipboard->text, QString());
}

TEST_F(DeferredClearingTest, ALockInTheBackgroundLeavesTheClearingToTheFocus) {
    lockedNotifier().set(true);
    EXPECT_EQ(clipboard->text, mnemonic);
    focusBack();
    EXPECT_EQ(clipboard->text, QString());
    lockedNotifier().set(false);
}

TEST_F(DeferredClearingTest, ANewCopyReplacesTheClearingStillToBeDone) {
    clock.advanceSeconds(60);
    clipboard->focused = true;
    secretClipboard().copy(QStringLiteral("a later copy"));
    secretClipboard().windowActivated();
    EXPECT_EQ(clipboard->text, QStringLiteral("a later copy"));
}
} // namespace

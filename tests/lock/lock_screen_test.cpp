/*
 * Drives the complete app through a harness with a fake clock and a replaceable secret store, and
 * checks PIN set-up, the lock screen, lock-outs, the inactivity timer and what locking does to
 * other windows. A test writes its preferences first, then starts the app, sends input and reads
 * the result from the widgets, from lockedNotifier() and from a PinStore opened on the same
 * secrets. PIN checks and store reads run on worker threads, so their answers have to be waited
 * for, while moves of the fake clock are followed by direct assertions. Times are counted on that
 * clock, so 300 s of inactivity cost no real waiting.
 */
#include "app/navigation_shell.h"
#include "app/shell_tabs.h"
#include "i18n/translate.h"
#include "lock/auto_lock.h"
#include "lock/pin_store.h"
#include "lock/ui/lock_screen.h"
#include "settings/preferences.h"
#include "tests/fakes/app_harness.h"
#include "tests/support/screen_task_gate.h"
#include "ui/navigator.h"
#include "ui/palette.h"
#include "ui/pin_dots.h"
#include "ui/pin_message_area.h"
#include "ui/screen_task.h"
#include "ui/theme_state.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Must stay four digits and differ from wrongPin. Some tests also spell its digits out one by one,
// so a new value means changing their steps too.
const QString rightPin = QStringLiteral("2468");
const QString wrongPin = QStringLiteral("1111");

// Builds the expected text from the same translation the screens use, with one number filled in:
// key "lock_pin_locked", name "s" and value 30 give the lock-out text for 30 seconds.
QString text(const char* key, const char* name, int value) {
    return translate(QString::fromLatin1(key),
                     {{QString::fromLatin1(name), QString::number(value)}});
}

// GoogleTest creates a new fixture object for each test, so preferences, secrets and clock start
// afresh with every harness. Within a test they outlive app.restart(), which the restart tests
// rely on.
class LockTest : public ::testing::Test {
protected:
    AppHarness app;

    // Several tests compare literal English texts, so the locale is fixed before any of them
    // starts the app.
    void SetUp() override { writePref(*app.prefs, prefs::appLocale, QStringLiteral("en")); }

    // A finished first run with the PIN set; `autoLockOn` decides whether it opens locked.
    void startSetUp(bool autoLockOn) {
        writePref(*app.prefs, prefs::onboardingDone, true);
        writePref(*app.prefs, prefs::lockSetupDone, true);
        writePref(*app.prefs, prefs::autoLockEnabled, autoLockOn);
        // Writes the PIN through the secrets and the clock that the app itself uses, before
        // start(), so the app finds it as if an earlier run had stored it.
        PinStore(*app.secrets, app.clock).setPin(rightPin);
        app.start();
    }
    PinMessageArea* message() { return app.find<PinMessageArea>(QStringLiteral("pinMessageArea")); }
    PinDots* dots() { return app.find<PinDots>(QStringLiteral("pinDots")); }
    QWidget* pad() { return app.find(QStringLiteral("pinPad")); }
    // Types a PIN on the lock screen and waits until its check has come back.
    void enterOnLockScreen(const QString& pin) {
        app.typePin(pin);
        // The check ends in one of two ways: a right PIN clears the lock, a refused one empties
        // the dots. The lock state is tested first, so the dots are not looked up once the app is
        // open. A failed ASSERT leaves just this helper, and the calling test goes on.
        ASSERT_TRUE(app.waitFor([&] { return !lockedNotifier().value() || dots()->count() == 0; }));
    }
    // Gives the object name of the focused widget, or an empty string when nothing has the focus,
    // so a lost focus shows up as a failed comparison instead of a crash.
    QString focused() const {
        const QWidget* widget = app.window->focusWidget();
        return widget ? widget->objectName() : QString();
    }
    // A key press on whatever has the keyboard focus (on the window when nothing has it).
    void press(Qt::Key key) {
        QWidget* widget = app.window->focusWidget();
        QTest::keyClick(widget ? widget : app.window.get(), key);
    }
    // Presses the lock screen's key `name` through the window at its centre, as a finger does.
    void tapInSight(const QString& name) {
        // Searched inside the lock screen because the PIN dialog uses the same pinKey names, and a
        // search of the whole window could return the wrong one.
        QWidget* key = app.find(QStringLiteral("lockScreen"))->findChild<QWidget*>(name);
        const QPoint at = key->mapTo(app.window.get(), key->rect().center());
        QWidget* seen = app.window->childAt(at);
        EXPECT_TRUE(seen == key || key->isAncestorOf(seen))
            << name.toStdString() << " lies under "
            << (seen ? seen->objectName().toStdString() : "nothing");
        // Sent to the native window, not to the key, so Qt's own hit testing and modal blocking
        // decide who receives it. A click sent straight to the widget would skip the hit test and
        // could succeed on a covered key.
        QTest::mouseClick(app.window->windowHandle(), Qt::LeftButton, {}, at);
    }
    // Waits for the pill to get a text, so it suits a lock screen opened during a lock-out.
    // Without one the pill may stay empty and the wait would run out.
    void waitUntilLoaded() {
        ASSERT_TRUE(app.waitFor([&] { return !message()->pill().isEmpty(); }));
    }
};

TEST_F(LockTest, PinSetupAsksAgainAfterAMismatchAndKeepsTheFirstPin) {
    writePref(*app.prefs, prefs::onboardingDone, true);
    app.start();
    ASSERT_TRUE(app.shows(QStringLiteral("pinSetupScreen")));
    auto* prompt = app.find<QLabel>(QStringLiteral("pinPrompt"));
    EXPECT_EQ(prompt->text(), QStringLiteral("Choose a 4-digit PIN"));
    app.typePin(rightPin);
    EXPECT_EQ(prompt->text(), QStringLiteral("Confirm your PIN"));
    // The first entry was 2468, so 1357 is a mismatch. The screen stays at the confirmation step
    // with empty dots.
    app.typePin(QStringLiteral("1357"));
    EXPECT_EQ(message()->line(), QStringLiteral("Codes do not match"));
    EXPECT_EQ(prompt->text(), QStringLiteral("Confirm your PIN"));
    EXPECT_EQ(dots()->count(), 0);

    // One more entry is enough, which shows that the first PIN was kept through the mismatch.
    app.typePin(rightPin);
    ASSERT_TRUE(app.waitFor([&] { return app.shows(QStringLiteral("navigationShell")); }));
    EXPECT_TRUE(readPref(*app.prefs, prefs::lockSetupDone));
    EXPECT_TRUE(readPref(*app.prefs, prefs::autoLockEnabled));
    EXPECT_TRUE(autoLock().isEnabled());
    // Finishing the set-up starts the inactivity timer: the lock falls due 300'000 ms, or 300 s,
    // after the current fake time.
    EXPECT_EQ(autoLock().lockDueAtMs(), app.clock.nowMs() + 300'000);
    EXPECT_TRUE(PinStore(*app.secrets, app.clock).verifyPin(rightPin).success);
}

// Whoever mistyped the first PIN could otherwise never confirm it.
TEST_F(LockTest, AfterAMismatchTheSetUpCanStartAgainFromTheFirstEntry) {
    writePref(*app.prefs, prefs::onboardingDone, true);
    app.start();
    auto* startAgain = app.find(QStringLiteral("pinSetupStartAgain"));
    EXPECT_FALSE(startAgain->isVisible());
    // Here the mistyped PIN is the first entry, and the right one then fails as its confirmation.
    app.typePin(QStringLiteral("1357"));
    EXPECT_FALSE(startAgain->isVisible()) << "only once a confirmation failed";
    app.typePin(rightPin);
    ASSERT_TRUE(startAgain->isVisible());
    // Leaves a half-typed entry behind, so the empty dots below prove that starting again discards
    // it.
    app.typePin(QStringLiteral("2"));
    app.click(QStringLiteral("pinSetupStartAgain"));
    EXPECT_EQ(app.find<QLabel>(QStringLiteral("pinPrompt"))->text(),
              QStringLiteral("Choose a 4-digit PIN"));
    EXPECT_EQ(dots()->count(), 0);
    EXPECT_TRUE(message()->line().isEmpty());
    EXPECT_FALSE(startAgain->isVisible());
    EXPECT_EQ(focused(), QStringLiteral("pinKey1"));

    // Typed twice because starting again also forgets 1357: once to choose the PIN, once to
    // confirm it.
    app.typePin(rightPin);
    app.typePin(rightPin);
    ASSERT_TRUE(app.waitFor([&] { return app.shows(QStringLiteral("navigationShell")); }));
    EXPECT_TRUE(PinStore(*app.secrets, app.clock).verifyPin(rightPin).success);
}

TEST_F(LockTest, AFailingStoreDuringSetUpIsShownAndTheConfirmationCanBeRetried) {
    writePref(*app.prefs, prefs::onboardingDone, true);
    app.start();
    app.typePin(rightPin);
    // Switched on between the two entries, so it is the saving after the confirmation that fails.
    app.secrets->failing = true;
    app.typePin(rightPin);
    ASSERT_TRUE(app.waitFor(
        [&] { return message()->line().startsWith(translate(QStringLiteral("error"))); }));
    EXPECT_TRUE(pad()->isEnabled());
    app.secrets->failing = false;
    // A single entry finishes the set-up, so the store's failure did not throw away the first PIN.
    app.typePin(rightPin);
    ASSERT_TRUE(app.waitFor([&] { return app.shows(QStringLiteral("navigationShell")); }));
}

TEST_F(LockTest, ARestartWithAutoLockOnOpensLockedAndTheRightPinUnlocks) {
    startSetUp(true);
    ASSERT_TRUE(app.shows(QStringLiteral("lockScreen")));
    // The shell is shown as well, since the lock screen lies over it and does not replace it.
    EXPECT_TRUE(app.shows(QStringLiteral("navigationShell")));
    EXPECT_EQ(app.find<QLabel>(QStringLiteral("pinPrompt"))->text(), QStringLiteral("App locked"));
    // Moves the clock away from the start time. Were the timer counted from the start and not from
    // the unlock, the due time below would be 40'000 ms too early.
    app.clock.advanceSeconds(40);
    enterOnLockScreen(rightPin);
    EXPECT_FALSE(lockedNotifier().value());
    EXPECT_FALSE(app.shows(QStringLiteral("lockScreen")));
    EXPECT_EQ(autoLock().lockDueAtMs(), app.clock.nowMs() + 300'000);
}

// Long work that never ends (hostile files being scanned) holds every worker of its pool; the
// PIN check does not queue behind it: it is answered once the quick tasks alone are done.
TEST_F(LockTest, TheRightPinOpensTheAppWhileLongWorkHoldsEveryWorker) {
    startSetUp(true);
    ScreenTaskGate longWork;
    app.typePin(rightPin);
    // Waits on the quick pool itself while the gate still holds the long work. A check queued
    // behind that work would leave the app locked at the assertions below.
    ASSERT_TRUE(quickTaskPool().waitForDone(20000)); // a guard against a hang, not a timing
    // The worker's answer is delivered through the event loop of the main thread, so the pool
    // being idle does not yet mean that the screen has reacted.
    QCoreApplication::processEvents();
    EXPECT_FALSE(lockedNotifier().value());
    EXPECT_FALSE(app.shows(QStringLiteral("lockScreen")));
    longWork.release();
}

// Lock now, with the auto-lock off: the rail's button, Control+L on the shell and on a pushed
// screen whose text field has the focus.
TEST_F(LockTest, TheRailsLockButtonAndControlLLockTheAppFromAnyScreen) {
    startSetUp(false);
    // The button is waited for because it need not be there as soon as start() returns.
    ASSERT_TRUE(app.waitFor([&] { return app.shows(QStringLiteral("railLock")); }));
    // Looks the focus up at each call, because the cases run it once on the shell and once with
    // the cursor in a text field.
    const auto controlL = [this] {
        QWidget* focus = app.window->focusWidget();
        QTest::keyClick(focus ? focus : app.window.get(), Qt::Key_L, Qt::ControlModifier);
    };
    const struct {
        const char* name;
        std::function<void()> lock;
    } cases[] = {
        {"the rail's button", [&] { app.click(QStringLiteral("railLock")); }},
        {"Control+L on the shell", controlL},
        {"Control+L in the encrypt screen's seed field",
         [&] {
             navigator().openEncrypt();
             app.find(QStringLiteral("encryptScreen"))->findChild<QPlainTextEdit*>()->setFocus();
             controlL();
         }},
    };
    for (const auto& c : cases) {
        // Each round relies on the unlock at the end of the previous one. Were the app still
        // locked, the check after c.lock() would pass without proving anything.
        ASSERT_FALSE(lockedNotifier().value()) << c.name;
        c.lock();
        EXPECT_TRUE(lockedNotifier().value()) << c.name;
        EXPECT_TRUE(app.shows(QStringLiteral("lockScreen"))) << c.name;
        enterOnLockScreen(rightPin);
    }
}

TEST_F(LockTest, WithoutAPinThereIsNoLockButtonAndControlLDoesNothing) {
    writePref(*app.prefs, prefs::onboardingDone, true);
    writePref(*app.prefs, prefs::lockSetupDone, true);
    app.start();
    // Without this wait the missing button would prove little, as the search for a PIN might still
    // be running.
    waitForScreenTasks();
    EXPECT_FALSE(app.shows(QStringLiteral("railLock")));
    QTest::keyClick(app.window.get(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_FALSE(lockedNotifier().value());
}

TEST_F(LockTest, WrongPinsCountDownInAmberThenRedThenLockTheKeypad) {
    startSetUp(true);
    const Palette& palette = activePalette();
    // Five wrong entries are allowed. The first four leave 4, 3, 2 and 1, with the colour changing
    // from warning to error at 2; the fifth, made after the loop, starts the 30 s lock-out.
    const struct {
        int attemptsLeft;
        QColor pill;
    } steps[] = {
        {4, palette.warning}, {3, palette.warning}, {2, palette.error}, {1, palette.error}};
    for (const auto& step : steps) {
        enterOnLockScreen(wrongPin);
        EXPECT_EQ(message()->line(), translate(QStringLiteral("lock_pin_wrong")));
        EXPECT_EQ(message()->pill(), text("lock_pin_remaining", "n", step.attemptsLeft));
        EXPECT_EQ(message()->pillColor(), step.pill);
        EXPECT_TRUE(dots()->error());
        EXPECT_TRUE(dots()->isShaking());
        // The keypad has to be usable again after each refusal, or the next round could not type.
        EXPECT_TRUE(pad()->isEnabled());
    }
    enterOnLockScreen(wrongPin);
    EXPECT_EQ(message()->pill(), text("lock_pin_locked", "s", 30));
    EXPECT_FALSE(pad()->isEnabled());

    app.clock.advanceSeconds(1);
    EXPECT_EQ(message()->pill(), text("lock_pin_locked", "s", 29));
    // 1 + 29 s reach the end of the 30 s exactly. The keypad returns and the countdown goes, but
    // the "wrong" line stays until the next key is pressed.
    app.clock.advanceSeconds(29);
    EXPECT_TRUE(pad()->isEnabled());
    EXPECT_EQ(message()->line(), translate(QStringLiteral("lock_pin_wrong")));
    EXPECT_EQ(message()->pill(), QString());
    app.click(QStringLiteral("pinKey5"));
    EXPECT_EQ(message()->line(), QString());
}

TEST_F(LockTest, ARestartDuringALockOutShowsTheSecondsLeft) {
    startSetUp(true);
    for (int i = 0; i < 5; ++i)
        enterOnLockScreen(wrongPin);
    // 10 of the 30 s pass before the restart, so the new screen has to show 20. Starting the
    // countdown over would show 30.
    app.clock.advanceSeconds(10);
    app.restart();
    waitUntilLoaded();
    EXPECT_EQ(message()->pill(), text("lock_pin_locked", "s", 20));
    EXPECT_FALSE(pad()->isEnabled());
    app.clock.advanceSeconds(1);
    EXPECT_EQ(message()->pill(), text("lock_pin_locked", "s", 19));
}

TEST_F(LockTest, ALockOutThatEndedDuringSleepFreesTheKeypadAtTheWakeUp) {
    startSetUp(true);
    for (int i = 0; i < 5; ++i)
        enterOnLockScreen(wrongPin);
    ASSERT_FALSE(pad()->isEnabled());
    // One step of 45 s goes well past the end of the 30 s lock-out, so the keypad must not depend
    // on seeing each second count down.
    app.clock.jump(45'000);
    EXPECT_TRUE(pad()->isEnabled());
    EXPECT_EQ(message()->pill(), QString());
}

TEST_F(LockTest, AFailingSecureStoreShowsAnErrorAndLeavesTheKeypadUsable) {
    startSetUp(true);
    // Otherwise the failure could hit the screen's first read of its state and not the PIN check
    // meant here.
    waitForScreenTasks(); // the lock screen has read its state
    app.secrets->failing = true;
    app.typePin(rightPin);
    ASSERT_TRUE(app.waitFor([&] { return !message()->line().isEmpty(); }));
    EXPECT_TRUE(message()->line().startsWith(translate(QStringLiteral("error"))));
    EXPECT_EQ(dots()->count(), 0);
    EXPECT_TRUE(pad()->isEnabled());
    EXPECT_TRUE(lockedNotifier().value());

    app.secrets->failing = false;
    enterOnLockScreen(rightPin);
    EXPECT_FALSE(lockedNotifier().value());
}

TEST_F(LockTest, AStoreErrorReachesBothScreensWithItsOwnMessage) {
    // The worker's exception arrives wrapped by QtConcurrent; the screens must show the store's
    // text, not the wrapper's "std::exception".
    const QString expected = QStringLiteral("Error : The secure store is unavailable");
    startSetUp(true);
    waitForScreenTasks();
    app.secrets->failing = true;
    app.typePin(rightPin);
    ASSERT_TRUE(app.waitFor([&] { return !message()->line().isEmpty(); }));
    EXPECT_EQ(message()->line(), expected);

    app.secrets->failing = false;
    // Sends the next start to the set-up screen, so the same error can be tested there. The store
    // has to work again first, for the restart and the first entry.
    writePref(*app.prefs, prefs::lockSetupDone, false);
    app.restart();
    ASSERT_TRUE(app.shows(QStringLiteral("pinSetupScreen")));
    app.typePin(rightPin);
    app.secrets->failing = true;
    app.typePin(rightPin);
    ASSERT_TRUE(app.waitFor([&] { return !message()->line().isEmpty(); }));
    EXPECT_EQ(message()->line(), expected);
}

TEST_F(LockTest, AnAnswerArrivingAfterTheScreenIsGoneIsDropped) {
    startSetUp(true);
    // Not enterOnLockScreen(), which would wait for the very answer that has to arrive late.
    app.typePin(wrongPin); // the check now runs on a worker thread
    app.restart();         // and its screen goes before the answer comes
    waitForScreenTasks();
    QCoreApplication::processEvents();
    EXPECT_TRUE(lockedNotifier().value());
    // message() now finds the area of the new screen, and the old screen's answer must not appear
    // in it.
    EXPECT_EQ(message()->line(), QString());
    // The answer is dropped but the attempt still counts: 5 less this one leaves 4.
    EXPECT_EQ(PinStore(*app.secrets, app.clock).loadAttemptsLeft(), 4);
}

TEST_F(LockTest, WithNoPinStoredAnyFourDigitsUnlock) {
    startSetUp(true);
    // Removed after the set-up stored it, so the preferences still say that a PIN was set up. The
    // entry below would be refused if the hash were there.
    app.secrets->remove(QStringLiteral("app_lock_pin_hash"));
    enterOnLockScreen(wrongPin);
    EXPECT_FALSE(lockedNotifier().value());
}

TEST_F(LockTest, ShortWindowsGetTheCompactLayoutWithoutTheTitle) {
    startSetUp(true);
    QWidget* key = app.find(QStringLiteral("pinKey1"));
    QWidget* title = app.find(QStringLiteral("pinPrompt"));
    // 500 is the smallest height with the full layout and 499 the largest compact one. The last
    // case grows the window again, to check that the layout also switches back.
    const struct {
        int height;
        QSize key;
        bool title;
    } cases[] = {{500, {72, 64}, true}, {499, {56, 48}, false}, {860, {72, 64}, true}};
    for (const auto& c : cases) {
        app.window->resize(1300, c.height);
        QCoreApplication::processEvents();
        EXPECT_EQ(key->size(), c.key) << c.height;
        EXPECT_EQ(title->isVisible(), c.title) << c.height;
    }
}

TEST_F(LockTest, KeysActOnReleaseOverThemAndBackspaceErases) {
    startSetUp(true);
    QWidget* seven = app.find(QStringLiteral("pinKey7"));
    QTest::mousePress(seven, Qt::LeftButton);
    EXPECT_EQ(dots()->count(), 0);
    // The point is relative to the key, so (-20, -20) lies outside it. Leaving the key before
    // letting go cancels the digit.
    QTest::mouseRelease(seven, Qt::LeftButton, {}, QPoint(-20, -20)); // released elsewhere
    EXPECT_EQ(dots()->count(), 0);
    app.typePin(QStringLiteral("12"));
    EXPECT_EQ(dots()->count(), 2);
    app.click(QStringLiteral("pinKeyBackspace"));
    EXPECT_EQ(dots()->count(), 1);
}

TEST_F(LockTest, TheKeyboardsDigitsAndBackspaceTypeOnTheLockScreen) {
    startSetUp(true);
    QWidget* screen = app.find(QStringLiteral("lockScreen"));
    // Builds the events by hand because QTest::keyClick() can set neither the auto-repeat flag nor
    // a scan code, which the cases below need.
    const auto send = [this](QKeyEvent event) {
        QApplication::sendEvent(app.window->focusWidget(), &event);
    };
    const auto repeated = [&](Qt::Key key) {
        // The last argument marks the event as an auto-repeat, as a key that is held down sends
        // it.
        send(QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(), true));
    };
    // The physical key of the top row, as X or Wayland reports it, with the layout's symbol.
    const auto topRow = [&](Qt::Key symbol, quint32 code, Qt::KeyboardModifiers modifiers) {
        // The third number carries the scan code. In the cases below code 18 is the "9" key and 10
        // the "1" key, so the digit can be told from the position even if the symbol is none.
        send(QKeyEvent(QEvent::KeyPress, symbol, modifiers, code, 0, 0));
    };
    // The counts build on one another, so the order matters. The digits that remain are 2, 4 and
    // 6: the first 2 and the 9 are erased again, and the chord, the repeat, the letter and the "!"
    // add nothing.
    const struct {
        const char* name;
        std::function<void()> type;
        int count;
    } steps[] = {
        {"a digit of the top row", [&] { press(Qt::Key_2); }, 1},
        {"Backspace", [&] { press(Qt::Key_Backspace); }, 0},
        {"a digit of the keypad",
         [&] { QTest::keyClick(app.window->focusWidget(), Qt::Key_2, Qt::KeypadModifier); }, 1},
        {"a digit typed with Shift, as on AZERTY",
         [&] { QTest::keyClick(app.window->focusWidget(), Qt::Key_4, Qt::ShiftModifier); }, 2},
        {"a shortcut chord is no digit",
         [&] { QTest::keyClick(app.window->focusWidget(), Qt::Key_3, Qt::ControlModifier); }, 2},
        {"a held key's repeats are no digits", [&] { repeated(Qt::Key_6); }, 2},
        {"a letter is no digit", [&] { press(Qt::Key_A); }, 2},
        {"the top row's \"9\" key typing \"ç\" on AZERTY",
         [&] { topRow(Qt::Key_Ccedilla, 18, Qt::NoModifier); }, 3},
        {"Backspace again", [&] { press(Qt::Key_Backspace); }, 2},
        {"Shift and the top row's \"1\" key typing \"!\" on QWERTY",
         [&] { topRow(Qt::Key_Exclam, 10, Qt::ShiftModifier); }, 2},
        {"a digit while the screen itself has the focus",
         [&] { QTest::keyClick(screen, Qt::Key_6); }, 3},
    };
    for (const auto& step : steps) {
        step.type();
        EXPECT_EQ(dots()->count(), step.count) << step.name;
    }
    // Completes 2, 4, 6 to the right PIN. The unlock therefore proves which digits were taken, not
    // just how many.
    press(Qt::Key_8);
    ASSERT_TRUE(app.waitFor([] { return !lockedNotifier().value(); }));
}

TEST_F(LockTest, TheSetUpTakesBothEntriesFromTheKeyboard) {
    writePref(*app.prefs, prefs::onboardingDone, true);
    app.start();
    QTest::keyClicks(app.window->focusWidget(), rightPin);
    EXPECT_EQ(app.find<QLabel>(QStringLiteral("pinPrompt"))->text(),
              QStringLiteral("Confirm your PIN"));
    // The second entry comes from the numeric keypad. Qt's digit key codes equal the characters'
    // codes, so '2' (0x32) converts straight to Qt::Key_2.
    for (const QChar digit : rightPin)
        QTest::keyClick(app.window->focusWidget(), static_cast<Qt::Key>(digit.unicode()),
                        Qt::KeypadModifier);
    ASSERT_TRUE(app.waitFor([&] { return app.shows(QStringLiteral("navigationShell")); }));
    EXPECT_TRUE(PinStore(*app.secrets, app.clock).verifyPin(rightPin).success);
}

TEST_F(LockTest, PointerAndKeyActivityRestartTheInactivityTimerButPlainMovesDoNot) {
    startSetUp(false);
    // Switched on after an unlocked start, so the timer runs without the app having opened locked.
    setAutoLockEnabled(*app.prefs, true);
    QWidget* screen = app.find(QStringLiteral("navigationShell"));
    const QPoint centre = screen->rect().center();
    const QPointF global = screen->mapToGlobal(QPointF(centre));
    using Send = void (*)(QWidget*, QPoint, QPointF);
    const struct {
        const char* name;
        Send send;
        bool counts;
    } cases[] = {
        {"wheel",
         [](QWidget* w, QPoint p, QPointF g) {
             QWheelEvent wheel(p, g, {}, {0, -120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
             QApplication::sendEvent(w, &wheel);
         },
         true},
        {"press",
         [](QWidget* w, QPoint p, QPointF) { QTest::mousePress(w, Qt::LeftButton, {}, p); }, true},
        {"drag",
         [](QWidget* w, QPoint p, QPointF g) {
             // A drag differs from a plain move in the held button alone: the fourth argument is
             // the button that caused the event, none for a move, and the fifth the buttons that
             // are down.
             QMouseEvent move(QEvent::MouseMove, p, g, Qt::NoButton, Qt::LeftButton, {});
             QApplication::sendEvent(w, &move);
         },
         true},
        {"plain move",
         [](QWidget* w, QPoint p, QPointF g) {
             QMouseEvent move(QEvent::MouseMove, p, g, Qt::NoButton, Qt::NoButton, {});
             QApplication::sendEvent(w, &move);
         },
         false},
        {"key", [](QWidget* w, QPoint, QPointF) { QTest::keyClick(w, Qt::Key_A); }, true},
        {"shortcut",
         [](QWidget* w, QPoint, QPointF) { QTest::keyClick(w, Qt::Key_1, Qt::ControlModifier); },
         true},
    };
    for (const auto& c : cases) {
        // With 100 s per case at most 200 s pass between two activities, since just one case does
        // not count. That stays below 300 s, so the app does not lock inside the loop.
        app.clock.advanceSeconds(100);
        const auto before = autoLock().lockDueAtMs();
        c.send(screen, centre, global);
        // Activity moves the due time to 300 s from now; a plain move must leave it at the value
        // read before.
        const auto expected = c.counts ? app.clock.nowMs() + 300'000 : *before;
        EXPECT_EQ(autoLock().lockDueAtMs(), expected) << c.name;
        // Ends the press and drag cases so that no button stays down for the next one. It follows
        // the assertion, so it cannot influence the result.
        QTest::mouseRelease(screen, Qt::LeftButton, {}, centre);
    }
    // The last case was a counted activity at this same clock time, so exactly 300 s bring the
    // lock.
    app.clock.advanceSeconds(300);
    EXPECT_TRUE(app.shows(QStringLiteral("lockScreen")));
}

TEST_F(LockTest, LockingClosesEveryOtherWindowAndNoShortcutFires) {
    startSetUp(false);
    // A dialog and a plain tool window are both tried, because locking must also close windows
    // that are not dialogs.
    QDialog dialog(app.window.get());
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    dialog.show();
    QWidget tool(app.window.get(), Qt::Tool);
    tool.show();
    int shortcutFired = 0;
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), app.window.get());
    QObject::connect(shortcut, &QShortcut::activated, [&] { ++shortcutFired; });

    // Sets the state directly, without the button or the timer. The windows must be gone when
    // set() returns, as no event loop turn comes before the checks.
    lockedNotifier().set(true);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(rejected.size(), 1) << "a dialog is answered no";
    EXPECT_FALSE(tool.isVisible());
    QTest::keyClick(app.window.get(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(shortcutFired, 0);

    // One that opens while locked takes no input and closes at once.
    QDialog late(app.window.get());
    auto* button = new QPushButton(QStringLiteral("Delete"), &late);
    int pressed = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++pressed; });
    late.show();
    QTest::mouseClick(button, Qt::LeftButton);
    // The late dialog closes through the event loop, so the click above reaches it while it is
    // still open and must already be ignored.
    QCoreApplication::processEvents();
    EXPECT_FALSE(late.isVisible());
    EXPECT_EQ(pressed, 0);

    // The counter-check: once unlocked, the same dialog and button do react, so the zero above
    // came from the lock and not from a click that missed.
    enterOnLockScreen(rightPin);
    late.show();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(pressed, 1);
}

// A press goes where it is seen: through the window at the key's centre. A dialog that blocks the
// window, or a layer over the key, takes it instead.
TEST_F(LockTest, ALockOverAnOpenDialogClosesItAndTheKeysInSightUnlock) {
    const auto openPinDialog = [this] { app.click(QStringLiteral("settingsPinRow")); };
    // This confirmation comes after a PIN dialog, so the PIN is first typed there, on the keys
    // found inside that dialog.
    const auto openResetConfirmation = [this] {
        app.click(QStringLiteral("settingsBfReset"));
        ASSERT_TRUE(app.waitFor([&] { return app.shows(QStringLiteral("pinDialog")); }));
        for (const QChar digit : rightPin)
            QTest::mouseClick(app.find(QStringLiteral("pinDialog"))
                                  ->findChild<QWidget*>(QStringLiteral("pinKey") + digit),
                              Qt::LeftButton);
    };
    const struct {
        const char* dialog;
        std::function<void()> open;
    } cases[] = {{"pinDialog", openPinDialog}, {"confirmDialog", openResetConfirmation}};
    for (const auto& c : cases) {
        const QString dialog = QString::fromLatin1(c.dialog);
        // Every case sets up and starts the app again, matching the quit() at the end of the loop.
        startSetUp(false);
        setAutoLockEnabled(*app.prefs, true);
        app.find<NavigationShell>(QStringLiteral("navigationShell"))->selectTab(shellTab::settings);
        QCoreApplication::processEvents();
        c.open();
        ASSERT_TRUE(app.waitFor([&] { return app.shows(dialog); })) << c.dialog;

        // The clicks before this happened without the clock moving, so 300 s reach the due time
        // while the dialog is open.
        app.clock.advanceSeconds(300);
        ASSERT_TRUE(lockedNotifier().value());
        EXPECT_FALSE(app.shows(dialog)) << c.dialog;
        for (const QChar digit : rightPin)
            tapInSight(QStringLiteral("pinKey") + digit);
        EXPECT_TRUE(app.waitFor([] { return !lockedNotifier().value(); })) << c.dialog;
        app.quit();
    }
}

TEST_F(LockTest, TheLockScreenWorksFromTheKeyboardAlone) {
    startSetUp(true);
    EXPECT_EQ(focused(), QStringLiteral("pinKey1"));
    QStringList order;
    // Eleven steps go once round the ten digits and Backspace and end on the first key, which also
    // shows that the focus does not leave the keypad.
    for (int i = 0; i < 11; ++i) {
        press(Qt::Key_Tab);
        order << focused();
    }
    EXPECT_EQ(order, (QStringList{"pinKey2", "pinKey3", "pinKey4", "pinKey5", "pinKey6", "pinKey7",
                                  "pinKey8", "pinKey9", "pinKey0", "pinKeyBackspace", "pinKey1"}));

    // Space and Enter press the focused key.
    press(Qt::Key_Space);
    press(Qt::Key_Return);
    press(Qt::Key_Enter);
    EXPECT_EQ(dots()->count(), 3);
    press(Qt::Key_Space);
    // Waits for the keypad as well as for empty dots, because the focus and the key presses below
    // need enabled keys.
    ASSERT_TRUE(app.waitFor([&] { return dots()->count() == 0 && pad()->isEnabled(); }));
    EXPECT_EQ(message()->line(), translate(QStringLiteral("lock_pin_wrong")));
    EXPECT_EQ(focused(), QStringLiteral("pinKey1")); // back on the key after the check

    for (const QChar digit : rightPin) {
        // Limited to one full round, so a key that cannot be reached fails the test and does not
        // hang it. From key 1 the PIN 2468 takes one step to 2, then two each to 4, 6 and 8.
        for (int tabs = 0; tabs < 11 && focused() != QStringLiteral("pinKey") + digit; ++tabs)
            press(Qt::Key_Tab);
        press(Qt::Key_Space);
    }
    ASSERT_TRUE(app.waitFor([&] { return !lockedNotifier().value(); }));
}

TEST_F(LockTest, TheSetUpScreenStartsWithTheFocusOnTheKeypad) {
    writePref(*app.prefs, prefs::onboardingDone, true);
    app.start();
    EXPECT_EQ(focused(), QStringLiteral("pinKey1"));
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), QStringLiteral("pinKey2"));
}

// Each new message becomes the accessible name of the message area, which a screen reader
// announces when it changes.
TEST_F(LockTest, AScreenReaderHearsTheKeysTheDigitCountAndEveryMessage) {
    startSetUp(true);
    for (int digit = 0; digit <= 9; ++digit)
        EXPECT_EQ(app.find(QStringLiteral("pinKey%1").arg(digit))->accessibleName(),
                  QString::number(digit));
    EXPECT_EQ(app.find(QStringLiteral("pinKeyBackspace"))->accessibleName(),
              QStringLiteral("Delete"));
    EXPECT_EQ(dots()->accessibleName(), QStringLiteral("PIN entered"));
    app.typePin(QStringLiteral("12"));
    EXPECT_EQ(dots()->accessibleDescription(), QStringLiteral("2 of 4 digits"));
    EXPECT_EQ(message()->accessibleName(), QString());

    // Completes 12 to 1211, a wrong PIN.
    app.typePin(QStringLiteral("11"));
    ASSERT_TRUE(app.waitFor([&] { return !message()->line().isEmpty(); }));
    EXPECT_EQ(message()->accessibleName(), QStringLiteral("Wrong PIN 4 attempt(s) remaining"));
    // The first new digit empties the name, so the next message is a change again even when its
    // words are the same.
    app.typePin(QStringLiteral("1"));
    EXPECT_EQ(message()->accessibleName(), QString());
    app.typePin(QStringLiteral("111"));
    ASSERT_TRUE(app.waitFor([&] { return !message()->line().isEmpty(); }));
    EXPECT_EQ(message()->accessibleName(), QStringLiteral("Wrong PIN 3 attempt(s) remaining"));

    // Changes the language of the running app, so names already set have to be translated again
    // without a restart.
    changeLanguage(*app.prefs, QStringLiteral("fr"));
    EXPECT_EQ(app.find(QStringLiteral("pinKeyBackspace"))->accessibleName(),
              QStringLiteral("Effacer"));
    EXPECT_EQ(dots()->accessibleDescription(), QStringLiteral("0 chiffre(s) sur 4"));
}

TEST_F(LockTest, TheMessageIsAsWideAsTheKeypadAndGrowsInEveryLanguage) {
    writePref(*app.prefs, prefs::onboardingDone, true);
    // A keyring message as long as real ones get.
    app.secrets->failureMessage = std::string(190, 'k').replace(40, 1, " ").replace(90, 1, " ");
    for (const char* language : {"fr", "en", "es"}) {
        writePref(*app.prefs, prefs::appLocale, QString::fromLatin1(language));
        // The set-up is never completed in this test, so each restart opens it again, in the new
        // language. The widgets are looked up afterwards, because those of the previous round are
        // gone.
        app.restart();
        app.typePin(rightPin);
        app.typePin(QStringLiteral("1357"));
        auto* line = app.find<QLabel>(QStringLiteral("pinMessage"));
        EXPECT_EQ(line->text(), translate(QStringLiteral("lock_setup_mismatch")));
        EXPECT_EQ(message()->width(), pad()->width()) << language;
        // Less than two line spacings means the mismatch text fits on one line.
        EXPECT_LT(line->height(), 2 * line->fontMetrics().lineSpacing()) << language << ": wrapped";

        app.secrets->failing = true;
        app.typePin(rightPin);
        // The failure text alone has 190 characters and the error prefix makes it longer. The size
        // thus tells it from the short mismatch message still shown before the answer arrives.
        ASSERT_TRUE(app.waitFor([&] { return line->text().size() > 190; })) << language;
        app.secrets->failing = false;
        QCoreApplication::processEvents();
        // heightForWidth() is what the wrapped text needs at this width; a smaller label would cut
        // off lines.
        EXPECT_GE(line->height(), line->heightForWidth(line->width())) << language << ": clipped";
        EXPECT_LE(line->geometry().bottom(), message()->height()) << language;
        EXPECT_LE(message()->mapTo(app.window.get(), QPoint(0, message()->height())).y(),
                  pad()->mapTo(app.window.get(), QPoint()).y())
            << language << ": overlaps the keypad";
    }
}

TEST_F(LockTest, TheCompactLayoutFitsTheWholeKeypadAt800By450) {
    writePref(*app.prefs, prefs::onboardingDone, true);
    app.start();
    app.window->resize(800, 450);
    QCoreApplication::processEvents();
    for (const char* screenName : {"pinSetupScreen", "lockScreen"}) {
        if (QLatin1String(screenName) == QLatin1String("lockScreen")) {
            // Locks directly, with no PIN stored, since just the layout is measured here.
            lockedNotifier().set(true);
            QCoreApplication::processEvents();
        }
        QWidget* screen = app.find(QString::fromLatin1(screenName));
        // Searched inside the screen under test, as the set-up screen and the lock screen each
        // have a key of this name.
        QWidget* lastKey = screen->findChild<QWidget*>(QStringLiteral("pinKeyBackspace"));
        const auto bottom = [&] { return lastKey->mapTo(screen, QPoint(0, lastKey->height())); };
        // The window is on screen already, so the new size reaches the layout a turn later.
        app.waitFor([&] { return bottom().y() <= screen->height(); });
        // The wait's result is not checked, because this line reports a keypad that still does not
        // fit, together with its measures.
        EXPECT_LE(bottom().y(), screen->height()) << screenName;
        EXPECT_EQ(lastKey->size(), QSize(56, 48)) << screenName;
    }
}

} // namespace

/*
 * Drives the settings screen with simulated clicks and keys, and checks both what it shows and
 * what it leaves in the stores. A test fills the stores where it needs to, calls open(), acts
 * through the helpers of the fixture, and calls settle() before it reads a result that depends on
 * a store, because the screen's store calls finish later. PIN state is read through new PinStore
 * objects over the same secrets and clock, independently of the screen. Lock delays pass by moving
 * app.clock, so remaining times can be compared exactly.
 */
#include "i18n/translate.h"
#include "lock/auto_lock.h"
#include "lock/pin_presence.h"
#include "lock/pin_store.h"
#include "settings/preferences.h"
#include "settings/ui/pin_dialog.h"
#include "settings/ui/settings_row.h"
#include "settings/ui/settings_screen.h"
#include "tests/fakes/app_harness.h"
#include "tests/fakes/recording_url_opener.h"
#include "ui/badge.h"
#include "ui/choice_chips.h"
#include "ui/confirm_dialog.h"
#include "ui/floating_message.h"
#include "ui/palette.h"
#include "ui/pin_dots.h"
#include "ui/pin_message_area.h"
#include "ui/screen_task.h"
#include "ui/theme_state.h"
#include "ui/toggle_switch.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The settings screen on its own, over the in-memory stores, the manual clock and a recording
// URL opener, in English.
class SettingsTest : public ::testing::Test {
protected:
    // Declared before the screen and so destroyed after it, which keeps the stores and the clock
    // alive as long as the screen may use them.
    AppHarness app;
    std::shared_ptr<RecordingUrlOpener> browser = std::make_shared<RecordingUrlOpener>();
    std::unique_ptr<SettingsScreen> screen;

    void SetUp() override {
        services().add<UrlOpener>(browser);
        // Language, theme and auto-lock are global state, while the stores are new for each test.
        // Loading them again here keeps, for example, the Spanish chosen in the language test from
        // reaching the next one.
        changeLanguage(*app.prefs, QStringLiteral("en"));
        loadThemeSettings(*app.prefs);
        loadAutoLockSettings(*app.prefs);
    }
    void TearDown() override {
        // The answerers set by the tests capture local variables by reference, which are gone by
        // now, so the answerer is dropped first. The screen goes next, and the last line waits for
        // store calls still under way before the stores themselves are destroyed.
        setDialogAnswerer({});
        screen.reset();
        waitForScreenTasks();
    }
    void open() {
        screen = std::make_unique<SettingsScreen>();
        screen->resize(900, 1400);
        // The screen has to be shown, because isVisible() is false for a child of a hidden window
        // whatever its own state.
        screen->show();
        settle();
    }
    // Lets the store calls of the screen come back, and the calls those answers start.
    void settle() {
        // Within a round, the wait lets the running calls finish and processEvents delivers their
        // answers. An answer may start another call, which the next round waits for; three rounds
        // cover a chain of three.
        for (int round = 0; round < 3; ++round) {
            waitForScreenTasks();
            QCoreApplication::processEvents();
        }
    }
    template <class Widget = QWidget> Widget* find(const char* name) {
        // Gives null when there is no child of that name and type. The tests use this to see that
        // the PIN dialog is gone.
        return screen->findChild<Widget*>(QString::fromLatin1(name));
    }
    void click(const char* name) { QTest::mouseClick(find(name), Qt::LeftButton); }
    // Clicks `name` and lets the screen read whether a PIN is stored before its dialog opens.
    void clickAndSettle(const char* name) {
        click(name);
        settle();
    }
    ChoiceChips* chips(const char* name) { return find<ChoiceChips>(name); }
    PinDialog* pinDialog() { return find<PinDialog>("pinDialog"); }
    // Presses the dialog's own keys, whose object names end in their digit, such as pinKey7. It
    // does not wait for the store; typeCurrentPin does that as well.
    void typeInDialog(const QString& digits) {
        for (const QChar digit : digits)
            QTest::mouseClick(pinDialog()->findChild<QWidget*>(QStringLiteral("pinKey") + digit),
                              Qt::LeftButton);
    }
    QString dialogTitle() {
        return pinDialog()->findChild<QLabel*>(QStringLiteral("pinDialogTitle"))->text();
    }
    PinMessageArea* dialogMessage() { return pinDialog()->findChild<PinMessageArea*>(); }
    bool dialogKeypadEnabled() {
        return pinDialog()->findChild<QWidget*>(QStringLiteral("pinPad"))->isEnabled();
    }
    // Types the stored PIN's check and lets it come back.
    void typeCurrentPin(const QString& digits) {
        typeInDialog(digits);
        settle();
    }
    void closeDialog() {
        if (pinDialog())
            pinDialog()->reject();
        // A widget closed with deleteLater lives on until this event is delivered. Sending it now
        // means that a later pinDialog() cannot find the dialog just closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString pinRowLine() { return find<SettingsRow>("settingsPinRow")->subtitle(); }
    // An empty text stands for no message on the screen.
    QString floatingText() {
        auto* message = screen->findChild<FloatingMessage*>();
        return message ? message->text() : QString();
    }
    // Asks the stored secrets, not the screen, so a row that merely looks right is not enough.
    bool hasPin() { return PinStore(*app.secrets, app.clock).hasPin(); }
};

// Goes through choosing a PIN on an empty store: first entry, wrong confirmation, right
// confirmation. The mismatch must keep the dialog in its confirming step, with the first PIN still
// remembered and nothing stored.
TEST_F(SettingsTest, APinMismatchWaitsForTheFirstPinAgainThenStoresIt) {
    open();
    EXPECT_EQ(pinRowLine(), QStringLiteral("No PIN — tap to set one"));
    EXPECT_FALSE(find("settingsPinBadge")->isVisible());
    EXPECT_FALSE(find("settingsPinDelete")->isVisible());
    clickAndSettle("settingsPinRow");
    ASSERT_TRUE(pinDialog());
    EXPECT_EQ(dialogTitle(), QStringLiteral("Choose a 4-digit PIN"));
    typeInDialog(QStringLiteral("1234"));
    EXPECT_TRUE(pinDialog()->isConfirming());
    typeInDialog(QStringLiteral("1235"));
    EXPECT_TRUE(pinDialog()->showsMismatch());
    EXPECT_TRUE(pinDialog()->isConfirming());
    // The four wrong digits have been cleared, so the next entry starts from nothing.
    EXPECT_EQ(pinDialog()->findChild<PinDots*>()->count(), 0);
    EXPECT_EQ(pinDialog()->findChild<QLabel*>(QStringLiteral("pinDialogTitle"))->text(),
              QStringLiteral("Confirm your PIN"));
    settle();
    EXPECT_FALSE(hasPin());

    typeInDialog(QStringLiteral("1"));
    EXPECT_FALSE(pinDialog()->showsMismatch()) << "the next digit hides the mismatch";
    // Removes the "1" typed to hide the mismatch. Left in place, it would make the next entry 1123
    // instead of 1234.
    QTest::mouseClick(pinDialog()->findChild<QWidget*>(QStringLiteral("pinKeyBackspace")),
                      Qt::LeftButton);
    typeInDialog(QStringLiteral("1234"));
    // The dialog closes some time after the last digit, so the test keeps the event loop running
    // until it is gone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pinDialog(); }));
    settle();
    EXPECT_TRUE(PinStore(*app.secrets, app.clock).verifyPin(QStringLiteral("1234")).success);
    EXPECT_EQ(pinRowLine(), QStringLiteral("PIN set"));
    EXPECT_TRUE(pinSetNotifier().value()) << "the rail's lock button comes";
    EXPECT_TRUE(find("settingsPinBadge")->isVisible());
    EXPECT_TRUE(find("settingsPinDelete")->isVisible());
}

// Types digits both as ordinary keys and with the keypad modifier, across the three steps of a
// change: the current PIN, the new one and its confirmation.
TEST_F(SettingsTest, ThePinDialogTakesTheKeyboardsDigitsAndBackspace) {
    PinStore(*app.secrets, app.clock).setPin(QStringLiteral("2468"));
    open();
    clickAndSettle("settingsPinRow");
    const auto type = [&](const QString& digits, Qt::KeyboardModifiers modifiers) {
        for (const QChar digit : digits)
            QTest::keyClick(pinDialog(), static_cast<Qt::Key>(digit.unicode()), modifiers);
    };
    type(QStringLiteral("2468"), Qt::NoModifier);
    settle();
    ASSERT_FALSE(pinDialog()->isAskingCurrentPin());
    // Two digits and a Backspace leave "1"; with 5, 7 and 9 the new PIN becomes 1579, which the
    // ordinary keys then confirm.
    type(QStringLiteral("13"), Qt::KeypadModifier);
    QTest::keyClick(pinDialog(), Qt::Key_Backspace);
    EXPECT_EQ(pinDialog()->findChild<PinDots*>()->count(), 1);
    type(QStringLiteral("579"), Qt::KeypadModifier);
    EXPECT_TRUE(pinDialog()->isConfirming());
    type(QStringLiteral("1579"), Qt::NoModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pinDialog(); }));
    settle();
    EXPECT_TRUE(PinStore(*app.secrets, app.clock).verifyPin(QStringLiteral("1579")).success);
}

TEST_F(SettingsTest, ThePinDialogClosesWithoutAChange) {
    PinStore(*app.secrets, app.clock).setPin(QStringLiteral("2468"));
    // The stored record itself is kept for the comparison at the end, which is stricter than
    // asking whether 2468 still works.
    const QString record = app.secrets->entries.value(QStringLiteral("app_lock_pin_hash"));
    open();
    clickAndSettle("settingsPinRow");
    typeCurrentPin(QStringLiteral("2468"));
    ASSERT_FALSE(pinDialog()->isAskingCurrentPin());
    // A new PIN has been typed once but not confirmed when Escape closes the dialog, so it must
    // not be stored.
    typeInDialog(QStringLiteral("1111"));
    QTest::keyClick(pinDialog(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pinDialog(); }));
    clickAndSettle("settingsPinRow");
    // The second way out is the close button, used here while the dialog still asks for the
    // current PIN.
    QTest::mouseClick(pinDialog()->findChild<QWidget*>(QStringLiteral("pinDialogClose")),
                      Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pinDialog(); }));
    EXPECT_EQ(app.secrets->entries.value(QStringLiteral("app_lock_pin_hash")), record);
}

// Follows the switch through on, off and on again, then removes the PIN. The delay line shows only
// while the switch is on, and the chosen delay must outlive both changes.
TEST_F(SettingsTest, TheAutoLockSwitchShowsTheDelaysAndRemovingThePinLeavesItOn) {
    PinStore(*app.secrets, app.clock).setPin(QStringLiteral("2468"));
    open();
    EXPECT_FALSE(find<ToggleSwitch>("settingsAutoLockSwitch")->isChecked());
    EXPECT_FALSE(find("settingsDelayLine")->isVisible());
    click("settingsAutoLockSwitch");
    EXPECT_TRUE(readPref(*app.prefs, prefs::autoLockEnabled));
    EXPECT_TRUE(autoLock().isEnabled());
    EXPECT_TRUE(find("settingsDelayLine")->isVisible());
    // Chips count from 0, so 3 is the fourth one, 5min: the delay in force when none has been
    // chosen.
    EXPECT_EQ(chips("settingsDelayChips")->selected(), 3);
    QStringList labels;
    for (int i = 0; i < chips("settingsDelayChips")->count(); ++i)
        labels.append(chips("settingsDelayChips")->chip(i)->text());
    EXPECT_EQ(labels, (QStringList{QStringLiteral("30s"), QStringLiteral("1min"),
                                   QStringLiteral("3min"), QStringLiteral("5min")}));

    QTest::mouseClick(chips("settingsDelayChips")->chip(1), Qt::LeftButton);
    EXPECT_EQ(readPref(*app.prefs, prefs::autoLockTimeoutSec), 60);
    // The manual clock stands still between the click and this line, so the due time is exactly 60
    // seconds ahead.
    EXPECT_EQ(autoLock().lockDueAtMs(), app.clock.nowMs() + 60'000);
    EXPECT_EQ(chips("settingsDelayChips")->selected(), 1);
    click("settingsAutoLockSwitch");
    EXPECT_FALSE(find("settingsDelayLine")->isVisible());
    // While auto-lock is off there is no due time.
    EXPECT_FALSE(autoLock().lockDueAtMs());
    click("settingsAutoLockSwitch");
    EXPECT_EQ(chips("settingsDelayChips")->selected(), 1) << "the previous delay comes back";

    clickAndSettle("settingsPinDelete");
    typeCurrentPin(QStringLiteral("2468"));
    EXPECT_FALSE(hasPin());
    EXPECT_EQ(pinRowLine(), QStringLiteral("No PIN — tap to set one"));
    EXPECT_FALSE(pinSetNotifier().value()) << "the rail's lock button goes";
    // Taking the PIN away turns off neither the preference, nor the running auto-lock, nor the
    // switch that shows them.
    EXPECT_TRUE(readPref(*app.prefs, prefs::autoLockEnabled));
    EXPECT_TRUE(autoLock().isEnabled());
    EXPECT_TRUE(find<ToggleSwitch>("settingsAutoLockSwitch")->isChecked());
}

// Whoever finds the app unlocked must not be able to take the PIN off, swap it, or clear the
// seeds' brute-force locks without knowing it.
TEST_F(SettingsTest, ChangingRemovingAndResettingAskForTheStoredPinFirst) {
    bool resetAsked = false;
    // Answers no to the confirmation, so the reset case records that it got past the PIN without
    // clearing anything.
    setDialogAnswerer([&](const ConfirmRequest&) {
        resetAsked = true;
        return false;
    });
    const struct {
        const char* opener;
        QString title; // says why the PIN is asked for
        // Tells whether the action got past the PIN question. It is read twice for each opener:
        // false after a wrong PIN, true after the right one.
        std::function<bool()> wentOn;
    } cases[] = {
        {"settingsPinRow", QStringLiteral("Enter your PIN to change it"),
         [&] { return pinDialog() && !pinDialog()->isAskingCurrentPin(); }},
        {"settingsPinDelete", QStringLiteral("Enter your PIN to remove it"),
         [&] { return !hasPin(); }},
        {"settingsBfReset", QStringLiteral("Enter your PIN to reset the locks"),
         [&] { return resetAsked; }},
    };
    for (const auto& c : cases) {
        // Stored again for each case, because the second one removes it.
        PinStore(*app.secrets, app.clock).setPin(QStringLiteral("2468"));
        open();
        clickAndSettle(c.opener);
        ASSERT_TRUE(pinDialog()) << c.opener;
        EXPECT_EQ(dialogTitle(), c.title) << c.opener;
        EXPECT_EQ(pinDialog()->accessibleName(), c.title) << c.opener;
        typeCurrentPin(QStringLiteral("1111"));
        EXPECT_EQ(dialogMessage()->line(), QStringLiteral("Wrong PIN")) << c.opener;
        // One wrong PIN out of five leaves four, and the store must agree with the dialog.
        EXPECT_EQ(dialogMessage()->pill(), QStringLiteral("4 attempt(s) remaining")) << c.opener;
        EXPECT_EQ(PinStore(*app.secrets, app.clock).loadAttemptsLeft(), 4) << c.opener;
        EXPECT_FALSE(c.wentOn()) << c.opener;
        typeCurrentPin(QStringLiteral("2468"));
        EXPECT_TRUE(c.wentOn()) << c.opener;
        closeDialog();
        // Drops the screen so that the next case starts from a new one.
        screen.reset();
    }
}

// Five wrong PINs start a lock of 30 seconds, which must be kept outside the dialog: closing it
// and opening it again is no way round the wait.
TEST_F(SettingsTest, WrongPinsInTheSettingsLockOutAsOnTheLockScreen) {
    PinStore(*app.secrets, app.clock).setPin(QStringLiteral("2468"));
    open();
    clickAndSettle("settingsPinRow");
    for (int attempt = 0; attempt < 5; ++attempt)
        typeCurrentPin(QStringLiteral("1111"));
    EXPECT_EQ(dialogMessage()->pill(), QStringLiteral("Too many attempts. Retry in 30s"));
    EXPECT_FALSE(dialogKeypadEnabled());
    EXPECT_EQ(PinStore(*app.secrets, app.clock).lockRemainingSeconds(), 30);

    closeDialog();
    // 10 of the 30 seconds pass while the dialog is closed, so the new one must open with 20 left.
    app.clock.advanceSeconds(10);
    clickAndSettle("settingsPinRow");
    EXPECT_EQ(dialogMessage()->pill(), QStringLiteral("Too many attempts. Retry in 20s"));
    EXPECT_FALSE(dialogKeypadEnabled());
    // The last 20 seconds pass with the dialog open, and its keypad must come back without being
    // reopened or settled.
    app.clock.advanceSeconds(20);
    EXPECT_TRUE(dialogKeypadEnabled());
    typeCurrentPin(QStringLiteral("2468"));
    EXPECT_EQ(dialogTitle(), QStringLiteral("Choose a 4-digit PIN"));
}

TEST_F(SettingsTest, AStoredDelayThatIsNoChoiceHighlightsNone) {
    writePref(*app.prefs, prefs::autoLockEnabled, true);
    // 120 seconds lies between the 1min and 3min chips and matches neither. The line is still
    // shown, and -1 means that no chip is selected.
    writePref(*app.prefs, prefs::autoLockTimeoutSec, 120);
    open();
    EXPECT_TRUE(find("settingsDelayLine")->isVisible());
    EXPECT_EQ(chips("settingsDelayChips")->selected(), -1);
}

TEST_F(SettingsTest, AResetUnlocksEverySeedAndSaysLocksResetEvenWithNothingLocked) {
    open();
    std::optional<ConfirmRequest> asked;
    // Keeps a copy of the request for the checks below and answers no, which is the cancel case.
    setDialogAnswerer([&](const ConfirmRequest& request) {
        asked = request;
        return false;
    });
    // Traces of three seeds, spread over both stores: two entries in the secrets and one in the
    // preferences. No PIN is stored, so the reset goes straight to its confirmation.
    app.secrets->entries.insert(QStringLiteral("bf_lock_until_a"),
                                QStringLiteral("99999999999999"));
    app.secrets->entries.insert(QStringLiteral("bf_attempts_b"), QStringLiteral("3"));
    app.prefs->setBool(QStringLiteral("bf_locked_c"), true);
    click("settingsBfReset");
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked.has_value(); }));
    EXPECT_EQ(asked->title, QStringLiteral("Reset?"));
    EXPECT_EQ(asked->confirmText, QStringLiteral("Reset"));
    // Gives a deletion started in spite of the cancel the time to happen before the entries are
    // counted.
    settle();
    EXPECT_EQ(app.secrets->entries.size(), 2) << "cancel changes nothing";
    EXPECT_EQ(floatingText(), QString());

    // The first round clears the three traces; the second finds nothing to clear and must give the
    // same message.
    for (int round = 0; round < 2; ++round) {
        setDialogAnswerer([](const ConfirmRequest&) { return true; });
        click("settingsBfReset");
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return floatingText() == QStringLiteral("Locks reset");
        })) << round;
        EXPECT_TRUE(app.secrets->entries.isEmpty());
        EXPECT_TRUE(app.prefs->keys().filter(QStringLiteral("bf_")).isEmpty());
        // Removes the message at once. Otherwise the second round would find the text of the first
        // and pass without waiting for its own.
        screen->findChild<FloatingMessage*>()->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(SettingsTest, TheCurrentLanguageChipRewritesThePreferenceAndChangesNothingVisible) {
    // With the preference gone, finding "en" in it afterwards proves that the click wrote it,
    // although English was already the current language.
    app.prefs->remove(QStringLiteral("app_locale"));
    open();
    QSignalSpy changes(&languageNotifier(), &ObservableString::changed);
    EXPECT_EQ(chips("settingsLanguageChips")->selected(), 1);
    QTest::mouseClick(chips("settingsLanguageChips")->chip(1), Qt::LeftButton);
    EXPECT_EQ(readPref(*app.prefs, prefs::appLocale), QStringLiteral("en"));
    // No change is announced when the language stays the same, so nothing is translated again.
    EXPECT_EQ(changes.size(), 0);
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("topBarTitle"))->text(),
              QStringLiteral("Settings"));

    // A different language must reach the labels of the screen that is already open, without
    // rebuilding it.
    QTest::mouseClick(chips("settingsLanguageChips")->chip(2), Qt::LeftButton);
    EXPECT_EQ(currentLanguage(), QStringLiteral("es"));
    EXPECT_EQ(readPref(*app.prefs, prefs::appLocale), QStringLiteral("es"));
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("topBarTitle"))->text(),
              QStringLiteral("Ajustes"));
    EXPECT_EQ(chips("settingsLanguageChips")->selected(), 2);
    EXPECT_EQ(find<QLabel>("settingsFooter")->text(), translate(QStringLiteral("settings_footer")));
}

// Walks through the combinations of the two switches: light, pro, pro with dark, then dark alone.
// Palettes are compared by address, so the active one must be the very object expected and not an
// equal copy.
TEST_F(SettingsTest, TheThemeSwitchesStoreTheFlagsAndRepaintEverything) {
    open();
    ASSERT_TRUE(find<ToggleSwitch>("settingsDarkSwitch")->isChecked());
    click("settingsDarkSwitch");
    EXPECT_FALSE(readPref(*app.prefs, prefs::appDarkMode));
    EXPECT_FALSE(darkModeNotifier().value());
    EXPECT_EQ(&activePalette(), &lightPalette());
    EXPECT_FALSE(find<ToggleSwitch>("settingsDarkSwitch")->isChecked());

    click("settingsProSwitch");
    EXPECT_TRUE(readPref(*app.prefs, prefs::appProTheme));
    EXPECT_EQ(&activePalette(), &proPalette());
    click("settingsDarkSwitch");
    EXPECT_EQ(&activePalette(), &proPalette()) << "pro wins over dark";
    click("settingsProSwitch");
    EXPECT_EQ(&activePalette(), &darkPalette());

    // From here on the preferences refuse to be written. The click must then leave both the theme
    // and the switch as they were, and show an error.
    app.prefs->failing = true;
    click("settingsProSwitch");
    EXPECT_FALSE(proThemeNotifier().value());
    EXPECT_FALSE(find<ToggleSwitch>("settingsProSwitch")->isChecked())
        << "the switch shows what is stored";
    // Compares only the beginning, so that details may follow the translated word.
    EXPECT_TRUE(floatingText().startsWith(translate(QStringLiteral("error"))));
}

// The opener registered in SetUp records addresses instead of starting a browser, so the test can
// read what would have been opened.
TEST_F(SettingsTest, AboutShowsTheVersionTheLicenceAndTheLinkOpensTheWebSite) {
    open();
    EXPECT_EQ(find<QLabel>("settingsVersionText")->text(), QStringLiteral(QUILLMARK_VERSION));
    EXPECT_EQ(find<QLabel>("settingsLicenseText")->text(), QStringLiteral("GPL-3.0-or-later"));
    auto* link = find<QLabel>("settingsWebsite");
    EXPECT_EQ(link->accessibleName(), QUrl(QStringLiteral(QUILLMARK_WEBSITE)).host());
    // Emits the label's own signal, which spares the test from finding the link's place within the
    // text.
    Q_EMIT link->linkActivated(QStringLiteral(QUILLMARK_WEBSITE));
    EXPECT_EQ(browser->opened, QList<QUrl>{QUrl(QStringLiteral(QUILLMARK_WEBSITE))});
    // From the keyboard: Return opens it too, and Tab leaves the link.
    screen->activateWindow();
    // Keyboard focus needs an active window, hence the wait before setFocus().
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    link->setFocus();
    QTest::keyClick(link, Qt::Key_Return);
    // The list now holds the address from the signal and the one from Return.
    EXPECT_EQ(browser->opened.size(), 2);
    QTest::keyClick(link, Qt::Key_Tab);
    EXPECT_FALSE(link->hasFocus());
    // The switches must have an accessible name, which is what a screen reader announces.
    for (const char* name : {"settingsAutoLockSwitch", "settingsDarkSwitch", "settingsProSwitch"})
        EXPECT_FALSE(find(name)->accessibleName().isEmpty()) << name;
}

} // namespace

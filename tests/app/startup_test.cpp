/*
 * Starts the application through AppHarness from various stored flags and checks what appears
 * first: the screen, the lock, the language, the palette and the window's own setup. A test writes
 * preferences and secrets, calls start() or restart(), then looks at named widgets and at what was
 * stored in return. Other tests cover the onboarding page's layout, focus and button, changes of
 * language or theme while running, and floating messages, whose lifetime is driven by the
 * harness's clock instead of real waiting.
 */
#include "i18n/translate.h"
#include "lock/auto_lock.h"
#include "settings/preferences.h"
#include "settings/store_keys.h"
#include "tests/fakes/app_harness.h"
#include "ui/floating_message.h"
#include "ui/icon_badge.h"
#include "ui/palette.h"
#include "ui/theme_state.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <optional>

namespace {

class StartupTest : public ::testing::Test {
protected:
    AppHarness app;

    // Fills all five PIN keys, so that a wipe at the next start shows as missing entries.
    void storePinKeys() {
        for (const QLatin1String key :
             {secure::appLockPinHash, secure::appLockPinLegacy, secure::pinFailedAttempts,
              secure::pinLockUntil, secure::pinLockoutCount})
            app.secrets->write(key, QStringLiteral("1"));
    }
    // Returns the first of the three screens that is visible, or an empty string. The lock screen
    // is not among them, because it is checked separately, together with the screen that belongs
    // under it.
    QString screenShown() const {
        for (const char* name : {"onboardingScreen", "pinSetupScreen", "navigationShell"})
            if (app.shows(QString::fromLatin1(name)))
                return QString::fromLatin1(name);
        return {};
    }
};

TEST_F(StartupTest, AFirstRunOpensOnTheFrenchOnboardingDarkAndUnlocked) {
    app.start();
    EXPECT_EQ(screenShown(), QStringLiteral("onboardingScreen"));
    EXPECT_EQ(currentLanguage(), QStringLiteral("fr"));
    EXPECT_EQ(app.find<QLabel>(QStringLiteral("onboardingSubtitle"))->text(),
              translate(QStringLiteral("onboard_desktop_subtitle")));
    // Compares addresses, so it tests which palette is active and not merely whether the colours
    // are equal.
    EXPECT_EQ(&activePalette(), &darkPalette());
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), darkPalette().pageBackground);
    EXPECT_FALSE(lockedNotifier().value());
    EXPECT_FALSE(app.shows(QStringLiteral("lockScreen")));
    EXPECT_TRUE(readPref(*app.prefs, prefs::storageMigratedV2)) << "the legacy packet move ran";
}

// Which screen opens, whether locked, and whether PIN keys survive, from the stored flags.
TEST_F(StartupTest, StoredFlagsDecideTheFirstScreenTheLockAndThePinWipe) {
    // An empty optional stands for a flag that was never stored, which is a different start from a
    // stored false. In these cases the app locks exactly when both the lock setup is done and auto
    // lock is on, even with the onboarding still to come, as in the fourth case.
    const struct {
        std::optional<bool> onboardingDone, lockSetupDone, autoLock;
        const char* screen;
        bool locked;
    } cases[] = {
        {{}, {}, {}, "onboardingScreen", false},       {true, {}, {}, "pinSetupScreen", false},
        {true, {}, true, "pinSetupScreen", false},     {{}, true, true, "onboardingScreen", true},
        {true, true, false, "navigationShell", false}, {true, true, true, "navigationShell", true},
        {true, false, true, "pinSetupScreen", false},
    };
    for (const auto& c : cases) {
        // Removes the key when there is no value; otherwise the flag of the previous case would
        // leak into this one.
        const auto put = [&](const BoolPref& key, std::optional<bool> value) {
            if (value)
                writePref(*app.prefs, key, *value);
            else
                app.prefs->remove(key.name);
        };
        put(prefs::onboardingDone, c.onboardingDone);
        put(prefs::lockSetupDone, c.lockSetupDone);
        put(prefs::autoLockEnabled, c.autoLock);
        // Written anew for each case, since the previous start may have wiped them, and before
        // restart(), which is where the wipe is decided.
        storePinKeys();
        app.restart();
        const auto label = ::testing::Message() << "case " << (&c - cases);
        EXPECT_EQ(screenShown(), QString::fromLatin1(c.screen)) << label;
        EXPECT_EQ(lockedNotifier().value(), c.locked) << label;
        EXPECT_EQ(app.shows(QStringLiteral("lockScreen")), c.locked) << label;
        // The keys survive only a finished lock setup; a flag that is absent counts as unfinished.
        const bool kept = c.lockSetupDone.value_or(false);
        // The shell's settings tab asks whether a PIN is set, which turns the plain PIN of older
        // versions into a hash record; the other keys stay as they are.
        QMap<QString, QString> stored = app.secrets->readAll();
        // Dropped from the copy so that the count does not depend on whether the conversion has
        // run: five keys less this one leaves 4 when kept, and 0 after a wipe.
        stored.remove(secure::appLockPinLegacy);
        EXPECT_EQ(stored.size(), kept ? 4 : 0) << label;
    }
}

TEST_F(StartupTest, TheStartButtonStoresTheFlagAndMovesOn) {
    const struct {
        bool lockSetupDone;
        const char* next;
    } cases[] = {{false, "pinSetupScreen"}, {true, "navigationShell"}};
    for (const auto& c : cases) {
        // Brings the onboarding back for the second case, as the click in the first one stored the
        // flag.
        app.prefs->remove(prefs::onboardingDone.name);
        writePref(*app.prefs, prefs::lockSetupDone, c.lockSetupDone);
        app.restart();
        app.click(QStringLiteral("onboardingStart"));
        // The onboarding screen is deleted later, not within the click, so it must be flushed
        // before find() can report it gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(screenShown(), QString::fromLatin1(c.next));
        EXPECT_FALSE(app.find(QStringLiteral("onboardingScreen")));
        EXPECT_TRUE(readPref(*app.prefs, prefs::onboardingDone));
    }
}

TEST_F(StartupTest, TheStartButtonHasTheFocusAndReturnPressesIt) {
    app.start();
    EXPECT_EQ(app.window->focusWidget()->objectName(), QStringLiteral("onboardingStart"));
    QTest::keyClick(app.window->focusWidget(), Qt::Key_Tab);
    // Tab comes back to the same button, so nothing else on the page takes the focus that way.
    EXPECT_EQ(app.window->focusWidget()->objectName(), QStringLiteral("onboardingStart"));
    QTest::keyClick(app.window->focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(app.waitFor([&] { return screenShown() == QStringLiteral("pinSetupScreen"); }));
}

// The feature texts as the labels lay them out, at many widths: a technical token is always on
// one line.
TEST_F(StartupTest, TechnicalTokensOnTheCardsNeverBreakInside) {
    app.start();
    for (const char* language : {"fr", "en", "es"}) {
        changeLanguage(*app.prefs, QString::fromLatin1(language));
        for (int card = 1; card <= 2; ++card) {
            auto* label = app.find(QStringLiteral("featureCard%1").arg(card))
                              ->findChild<QLabel*>(QStringLiteral("featureText"));
            const QString token =
                card == 1 ? QStringLiteral("AES-256-GCM") : QStringLiteral("PBKDF2-SHA512");
            const QString text = label->text();
            // Finds the token by its first and last three characters, which works even if the
            // separators inside it differ from the plain ones. The + 2 moves from the start of the
            // ending to its last character: in "AES-256-GCM" at position 0, "GCM" starts at 8 and
            // the end is 10.
            const int start = static_cast<int>(text.indexOf(token.left(3)));
            const int end = static_cast<int>(text.indexOf(token.right(3), start)) + 2;
            ASSERT_GE(start, 0) << language << " " << card;
            // Tries 76 widths, so that the line end falls at many different places around the
            // token.
            for (int width = 120; width <= 420; width += 4) {
                // Lays the text out with the label's font and no margin, so that the whole width
                // is available to the line, as it is set below.
                QTextDocument document;
                document.setDefaultFont(label->font());
                document.setDocumentMargin(0);
                document.setPlainText(text);
                document.setTextWidth(width);
                const QTextLayout* layout = document.firstBlock().layout();
                // The token is unbroken when its first and last characters are on the same line.
                EXPECT_EQ(layout->lineForTextPosition(start).lineNumber(),
                          layout->lineForTextPosition(end).lineNumber())
                    << language << " at " << width;
            }
        }
    }
}

TEST_F(StartupTest, TheFirstCardShowsAShieldOutline) {
    app.start();
    const Palette& palette = activePalette();
    // Renders the badge and reads its middle pixel, which tells a filled shape from an outline.
    const auto centreOf = [&](int card) {
        QWidget* badge =
            app.find(QStringLiteral("featureCard%1").arg(card))->findChild<IconBadge*>();
        const QImage image = badge->grab().toImage();
        return image.pixelColor(image.rect().center());
    };
    // The filled shield is accent in the middle; the outline leaves the badge's tint there.
    const auto isAccent = [&](const QColor& c) {
        // All three channels must be within 40 of the accent, which leaves room for small
        // differences in rendering.
        return std::abs(c.red() - palette.accent.red()) < 40 &&
               std::abs(c.green() - palette.accent.green()) < 40 &&
               std::abs(c.blue() - palette.accent.blue()) < 40;
    };
    EXPECT_FALSE(isAccent(centreOf(1)));
    EXPECT_TRUE(app.find(QStringLiteral("featureCard1"))->findChild<IconBadge*>()->isOutlined());
}

TEST_F(StartupTest, QuittingBeforeTheStartButtonShowsTheOnboardingAgain) {
    app.start();
    // Restarts without pressing the button. Merely having seen the page must not count as
    // finishing it.
    app.restart();
    EXPECT_EQ(screenShown(), QStringLiteral("onboardingScreen"));
}

TEST_F(StartupTest, TheOnboardingShowsFiveCardsTwoPerRowAndTheLastAloneAndCentred) {
    app.start();
    QWidget* cards[5];
    for (int i = 0; i < 5; ++i) {
        cards[i] = app.find(QStringLiteral("featureCard%1").arg(i + 1));
        ASSERT_TRUE(cards[i]);
        EXPECT_EQ(cards[i]->findChild<QLabel*>(QStringLiteral("featureTitle"))->text(),
                  translate(QStringLiteral("onboard_title_%1").arg(i + 1)));
    }
    // Global coordinates, so that cards can be compared even if they sit in different parent
    // widgets.
    const auto box = [](QWidget* card) { return QRect(card->mapToGlobal(QPoint()), card->size()); };
    // Each number is the left card of a pair: cards 0 and 1, then 2 and 3.
    for (int row : {0, 2}) {
        EXPECT_EQ(box(cards[row]).top(), box(cards[row + 1]).top());
        EXPECT_EQ(box(cards[row]).width(), box(cards[row + 1]).width());
        // QRect::right() is the last pixel inside, hence the - 1: a card ending at 99 and the next
        // starting at 120 leave 120 - 99 - 1 = 20.
        EXPECT_EQ(box(cards[row + 1]).left() - box(cards[row]).right() - 1, 20);
    }
    EXPECT_EQ(box(cards[2]).top() - box(cards[0]).bottom() - 1, 20);
    EXPECT_EQ(box(cards[4]).width(), 370);
    EXPECT_GT(box(cards[4]).top(), box(cards[2]).bottom());
    const int pairCentre = (box(cards[0]).left() + box(cards[1]).right()) / 2;
    // The tolerance of one pixel covers the rounding when the centres are halved to whole numbers.
    EXPECT_NEAR(box(cards[4]).center().x(), pairCentre, 1);
    EXPECT_EQ(app.find(QStringLiteral("onboardingStart"))->size(), QSize(260, 52));
}

TEST_F(StartupTest, ALanguageOrThemeChangeIsShownAtOnce) {
    app.start();
    // The same button is kept across the change, so its text must be updated in place.
    auto* start = app.find<QPushButton>(QStringLiteral("onboardingStart"));
    changeLanguage(*app.prefs, QStringLiteral("en"));
    EXPECT_EQ(start->text(), translate(QStringLiteral("onboard_start")));
    EXPECT_EQ(currentLanguage(), QStringLiteral("en"));
    // The flag was not set before, so one toggle turns the pro theme on, and the application's
    // palette must follow without a restart.
    toggleProTheme(*app.prefs);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), proPalette().pageBackground);
    EXPECT_TRUE(readPref(*app.prefs, prefs::appProTheme));
}

TEST(Palette, TheProFlagWinsOverTheDarkFlag) {
    const struct {
        bool dark, pro;
        const Palette* expected;
    } cases[] = {{true, false, &darkPalette()},
                 {false, false, &lightPalette()},
                 {true, true, &proPalette()},
                 {false, true, &proPalette()}};
    // Compares addresses, so a palette with equal colours would not pass for the expected one.
    for (const auto& c : cases)
        EXPECT_EQ(&selectPalette(c.dark, c.pro), c.expected) << c.dark << c.pro;
    EXPECT_EQ(proPalette().accent, QColor(Qt::black));
    EXPECT_FALSE(proPalette().dark);
}

TEST_F(StartupTest, TheWindowIsMadeNormalSizedCentredTitledAndShown) {
    // Begins in all three unusual states, so that the start has to undo each of them.
    app.windowManager->fullScreen = true;
    app.windowManager->maximized = true;
    app.windowManager->minimized = true;
    app.start();
    // The whole list is compared, so the order counts too: the size, the background and the title
    // are set before the window is shown. The background is the dark one because no theme is
    // stored yet.
    EXPECT_EQ(app.windowManager->calls,
              QStringList({"ensureInitialized", "waitUntilReadyToShow", "setTitleBarNormal",
                           "leaveFullScreen", "unmaximize", "restore", "setSize 1300x860", "center",
                           "setMinimumSize 960x680",
                           "setBackgroundColor " + darkPalette().pageBackground.name(),
                           "setTitle Quillmark", "restore", "show", "focus"}));
}

TEST_F(StartupTest, AFloatingMessageShowsOnlyWhileItsScreenDoesAndForItsDuration) {
    app.start();
    QWidget* screen = app.find(QStringLiteral("onboardingScreen"));
    auto* first = showFloatingMessage(screen, MessageKind::Success, QStringLiteral("Saved"),
                                      std::chrono::seconds(3));
    ASSERT_TRUE(first && first->isVisible());
    // A QPointer turns null when its widget is deleted, which is how the checks below see the
    // message end.
    QPointer<FloatingMessage> second = showFloatingMessage(
        screen, MessageKind::Error, QStringLiteral("Failed"), std::chrono::seconds(3));
    // The second message replaces the first at once, so the first pointer must not be used from
    // here on.
    EXPECT_EQ(screen->findChildren<FloatingMessage*>().size(), 1);
    EXPECT_EQ(second->text(), QStringLiteral("Failed"));
    // Together with the 1 below this makes 3000 ms: the message is still there one millisecond
    // before its three seconds are over.
    app.clock.advance(2999);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second);
    app.clock.advance(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(second);

    screen->hide();
    // On a hidden screen no message is made and the result is null, so callers have to allow for
    // that.
    EXPECT_FALSE(showFloatingMessage(screen, MessageKind::Warning, QStringLiteral("Hidden"),
                                     std::chrono::seconds(3)));
}

} // namespace

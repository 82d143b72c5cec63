/*
 * Runs the whole application through AppHarness, past its first run, and checks how the shell's
 * tabs, side rail and shortcuts behave together. Input is sent as key and mouse events and widgets
 * are looked up by object name, so the path from an event to the selected tab or the opened screen
 * is covered. Where only the request to open a workflow matters, a RecordingNavigator takes the
 * place of the real one and is taken out again before it leaves scope. The rail's width is
 * animated, so its final value is read through a helper that ends the animation.
 */
#include "app/navigation_shell.h"
#include "app/rail_tab.h"
#include "app/side_rail.h"
#include "browse/ui/home_screen.h"
#include "i18n/translate.h"
#include "lock/auto_lock.h"
#include "settings/preferences.h"
#include "storage/storage_location.h"
#include "tests/fakes/app_harness.h"
#include "tests/fakes/recording_navigator.h"
#include "ui/navigator.h"
#include "ui/screen_stack.h"

#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>
#include <QVariantAnimation>

#include <gtest/gtest.h>

namespace {

// A finished first run, in English, opening unlocked on the shell.
class ShellTest : public ::testing::Test {
protected:
    AppHarness app;

    void SetUp() override {
        // Stored before start(), which chooses the language and the first screen from these
        // values.
        writePref(*app.prefs, prefs::appLocale, QStringLiteral("en"));
        writePref(*app.prefs, prefs::onboardingDone, true);
        writePref(*app.prefs, prefs::lockSetupDone, true);
        app.start();
        app.window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(app.window.get()));
        // The pointer starts over the page area, not over the rail.
        QTest::mouseMove(shell(), QPoint(800, 400));
    }
    NavigationShell* shell() {
        return app.find<NavigationShell>(QStringLiteral("navigationShell"));
    }
    SideRail* rail() { return shell()->rail(); }
    // Control is the default, as most shortcuts here use it; a test for a bare key or another
    // modifier has to pass its own.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QTest::keyClick(app.window.get(), key, modifiers);
    }
    // Ends the running width animation at once.
    int settledRailWidth() {
        auto* animation =
            rail()->findChild<QVariantAnimation*>(QStringLiteral("railWidthAnimation"));
        // Jumping to the full duration applies the end value and stops the animation. When none
        // runs, the width is already the final one.
        if (animation->state() == QAbstractAnimation::Running)
            animation->setCurrentTime(animation->duration());
        return rail()->width();
    }
    void resizeWindow(int width) {
        app.window->resize(width, 860);
        // Delivers the resize now, so that the rail has already chosen its state when the caller
        // looks at it.
        QCoreApplication::processEvents();
    }
    // True only when all six parts are visible; the first missing one ends the search.
    bool expandedPartsShown() {
        for (const char* name : {"railName", "railVersion", "railSectionNavigation",
                                 "railSectionActions", "railEncrypt", "railDecrypt"})
            if (!app.shows(QString::fromLatin1(name)))
                return false;
        return true;
    }
};

TEST_F(ShellTest, OpensOnTheHomeTabWithTheFocusAndTheRailExpandedInAWideWindow) {
    ASSERT_TRUE(app.shows(QStringLiteral("navigationShell")));
    EXPECT_EQ(shell()->currentTab(), 0);
    EXPECT_TRUE(app.shows(QStringLiteral("homeScreen")));
    EXPECT_TRUE(shell()->hasFocus());
    EXPECT_TRUE(rail()->isExpanded());
    EXPECT_EQ(settledRailWidth(), SideRail::expandedWidth);
    EXPECT_TRUE(expandedPartsShown());
    EXPECT_EQ(app.find<QLabel>(QStringLiteral("railVersion"))->text(),
              QStringLiteral("v") + QStringLiteral(QUILLMARK_VERSION));
    const QStringList labels{QStringLiteral("Home"), QStringLiteral("My Seeds"),
                             QStringLiteral("Storage"), QStringLiteral("Settings")};
    // The position in labels is the tab's index and the number in its object name; on opening,
    // index 0 alone is selected.
    for (int i = 0; i < 4; ++i) {
        auto* tab = app.find<RailTab>(QStringLiteral("railTab%1").arg(i));
        EXPECT_EQ(tab->text(), labels[i]);
        EXPECT_EQ(tab->isSelected(), i == 0);
        EXPECT_EQ(tab->cursor().shape(), Qt::PointingHandCursor);
    }
}

TEST_F(ShellTest, ANarrowWindowCollapsesTheRailUntilThePointerIsOverIt) {
    // The limit is exact: 1200 still collapses the rail, and 1201 at the end of the test expands
    // it.
    resizeWindow(1200);
    EXPECT_FALSE(rail()->isExpanded());
    EXPECT_EQ(settledRailWidth(), SideRail::collapsedWidth);
    EXPECT_FALSE(app.shows(QStringLiteral("railName")));
    EXPECT_FALSE(app.shows(QStringLiteral("railEncrypt")));
    // The tab entries stay usable when collapsed, while the name and the workflow buttons go.
    EXPECT_TRUE(app.shows(QStringLiteral("railTab2")));

    // Hovering expands the rail though the window stays narrow, and moving back to the page
    // collapses it again.
    QTest::mouseMove(rail(), QPoint(30, 200));
    EXPECT_TRUE(rail()->isExpanded());
    EXPECT_EQ(settledRailWidth(), SideRail::expandedWidth);
    EXPECT_TRUE(expandedPartsShown());

    QTest::mouseMove(shell(), QPoint(800, 400));
    EXPECT_FALSE(rail()->isExpanded());
    EXPECT_EQ(settledRailWidth(), SideRail::collapsedWidth);

    resizeWindow(1201);
    EXPECT_TRUE(rail()->isExpanded());
    EXPECT_EQ(settledRailWidth(), SideRail::expandedWidth);
}

TEST_F(ShellTest, ControlAndANumberSelectTabsAndTheRailFollows) {
    // A low window makes the home page taller than its view, so that there is something to scroll.
    app.window->resize(1300, 680);
    QScrollBar* scroll =
        app.find<HomeScreen>(QStringLiteral("homeScreen"))->page()->verticalScrollBar();
    // The scroll range is only known once the page is laid out at the new size.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scroll->maximum() > 0; }));
    scroll->setValue(scroll->maximum() / 2);
    const int position = scroll->value();
    // The keys count from 1 and the tabs from 0, so Control+3 selects tab 2.
    press(Qt::Key_3);
    EXPECT_EQ(shell()->currentTab(), 2);
    EXPECT_TRUE(app.find<RailTab>(QStringLiteral("railTab2"))->isSelected());
    press(Qt::Key_4);
    EXPECT_TRUE(app.shows(QStringLiteral("settingsScreen")));
    press(Qt::Key_2);
    EXPECT_EQ(shell()->currentTab(), 1);
    press(Qt::Key_1);
    EXPECT_EQ(shell()->currentTab(), 0);
    // Leaving the home tab and coming back must keep its scroll position, here half way down and
    // not at the top.
    EXPECT_EQ(scroll->value(), position);

    app.click(QStringLiteral("railTab3"));
    EXPECT_EQ(shell()->currentTab(), 3);
    auto* homeTab = app.find<RailTab>(QStringLiteral("railTab0"));
    homeTab->setFocus();
    QTest::keyClick(homeTab, Qt::Key_Return);
    // The click made by Return may take effect a little after the key, so the result is waited
    // for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shell()->currentTab() == 0; }));
}

TEST_F(ShellTest, ControlOpensTheWorkflowsEvenCollapsedAndTheMetaKeyDoesNothing) {
    RecordingNavigator recorder;
    // The recorder only notes the requests. No screen opens over the shell, so its shortcuts stay
    // active from one step to the next.
    setNavigator(&recorder);
    resizeWindow(1000);
    ASSERT_FALSE(rail()->isExpanded());
    press(Qt::Key_E, Qt::MetaModifier);
    press(Qt::Key_D, Qt::MetaModifier);
    press(Qt::Key_2, Qt::MetaModifier);
    EXPECT_EQ(recorder.encryptOpened, 0);
    EXPECT_TRUE(recorder.decryptOpened.isEmpty());
    EXPECT_EQ(shell()->currentTab(), 0);

    press(Qt::Key_E);
    press(Qt::Key_D);
    EXPECT_EQ(recorder.encryptOpened, 1);
    ASSERT_EQ(recorder.decryptOpened.size(), 1);
    // An empty optional: the shortcut asks for the decrypt screen without a packet.
    EXPECT_FALSE(recorder.decryptOpened[0]) << "no packet chosen";

    // Also from inside a text field, which would otherwise edit with them.
    press(Qt::Key_2);
    // The search field belongs to the seeds tab, which must be showing before the field can take
    // the focus.
    auto* search = app.find<QLineEdit>(QStringLiteral("seedsSearch"));
    search->setFocus();
    ASSERT_TRUE(search->hasFocus());
    press(Qt::Key_D);
    press(Qt::Key_E);
    EXPECT_EQ(recorder.decryptOpened.size(), 2);
    EXPECT_EQ(recorder.encryptOpened, 2);

    // The workflow buttons are visible only on an expanded rail, so the window is widened before
    // they are clicked.
    resizeWindow(1300);
    app.click(QStringLiteral("railEncrypt"));
    app.click(QStringLiteral("railDecrypt"));
    EXPECT_EQ(recorder.encryptOpened, 3);
    EXPECT_EQ(recorder.decryptOpened.size(), 3);
    setNavigator(nullptr);
}

TEST_F(ShellTest, ShortcutsRestWhileAScreenIsPushedOrTheAppIsLocked) {
    RecordingNavigator recorder;
    setNavigator(&recorder);
    press(Qt::Key_3);
    auto* pushed = new QWidget;
    // Pushed straight onto the stack, since the recorder in place of the navigator would open
    // nothing.
    app.find<ScreenStack>(QStringLiteral("screenStack"))->push(pushed);
    press(Qt::Key_1);
    press(Qt::Key_E);
    EXPECT_EQ(shell()->currentTab(), 2);
    EXPECT_EQ(recorder.encryptOpened, 0);

    app.find<ScreenStack>(QStringLiteral("screenStack"))->pop();
    EXPECT_TRUE(app.shows(QStringLiteral("navigationShell")));
    EXPECT_EQ(shell()->currentTab(), 2) << "back on the tab it left";

    // Sets the locked state alone, without a PIN or a timeout; the shortcuts must already rest on
    // that.
    lockedNotifier().set(true);
    press(Qt::Key_1);
    press(Qt::Key_E);
    EXPECT_EQ(shell()->currentTab(), 2);
    EXPECT_EQ(recorder.encryptOpened, 0);
    setNavigator(nullptr);
}

TEST_F(ShellTest, CollapsedRailTabsShowTheirNamesAsTooltips) {
    // Sends the tooltip request directly instead of waiting for a hover. An empty result means
    // that no tooltip came up.
    const auto tooltipOf = [](QWidget* entry) {
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, QPoint(10, 10), entry->mapToGlobal(QPoint(10, 10)));
        QCoreApplication::sendEvent(entry, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    auto* storageTab = app.find<RailTab>(QStringLiteral("railTab2"));
    EXPECT_EQ(tooltipOf(storageTab), QString()) << "expanded, the name is written out";
    resizeWindow(1000);
    ASSERT_FALSE(rail()->isExpanded());
    EXPECT_EQ(tooltipOf(storageTab), QStringLiteral("Storage"));
    changeLanguage(*app.prefs, QStringLiteral("es"));
    // The tooltip must follow the new language, so it is compared with the translation and not
    // with a fixed word.
    EXPECT_EQ(tooltipOf(app.find<RailTab>(QStringLiteral("railTab3"))),
              translate(QStringLiteral("nav_settings")));
    QToolTip::hideText();
}

// Escape and Alt+Left leave every pushed screen as its back arrow does.
TEST_F(ShellTest, EscapeAndAltLeftLeaveAPushedScreen) {
    SeedPacket packet;
    packet.id = QStringLiteral("3f2a9c1e-7b4d-4e21-9a6f-0c8d2e5b7a13");
    packet.label = QStringLiteral("Cold");
    const struct {
        const char* screen;
        std::function<void()> open;
    } screens[] = {
        {"encryptScreen", [] { navigator().openEncrypt(); }},
        {"decryptScreen", [] { navigator().openDecrypt(); }},
        {"seedDetailScreen", [&] { navigator().openSeedDetail(packet); }},
        {"passwordRehearsalScreen", [&] { navigator().openPasswordRehearsal(packet); }},
    };
    // Starts from tab 2, so that a return to the tab that was left can be told from a fall back to
    // the home tab.
    press(Qt::Key_3);
    for (const auto& s : screens)
        for (const QKeyCombination keys :
             {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::AltModifier, Qt::Key_Left)}) {
            SCOPED_TRACE(s.screen);
            s.open();
            ASSERT_TRUE(app.shows(QString::fromLatin1(s.screen)));
            // Passes the modifiers explicitly, because Escape has none and press() would otherwise
            // add Control.
            press(keys.key(), keys.keyboardModifiers());
            EXPECT_TRUE(app.shows(QStringLiteral("navigationShell")));
            EXPECT_EQ(shell()->currentTab(), 2);
            // A screen that was left lives on until its deferred deletion runs, and find() below
            // could still return it.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(app.find(QString::fromLatin1(s.screen)));
        }
    // On the shell itself the keys do nothing.
    press(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(app.shows(QStringLiteral("navigationShell")));
}

TEST_F(ShellTest, GoingToStorageClosesThePushedScreensOnTheStorageTab) {
    navigator().openEncrypt();
    navigator().openDecrypt();
    navigator().openStorage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Only the shell is left: both pushed screens went in one step.
    EXPECT_EQ(app.find<ScreenStack>(QStringLiteral("screenStack"))->count(), 1);
    EXPECT_TRUE(app.shows(QStringLiteral("storageScreen")));
    EXPECT_EQ(shell()->currentTab(), 2);
    EXPECT_TRUE(app.find<RailTab>(QStringLiteral("railTab2"))->isSelected());
}

// A first start must have somewhere to save before anyone opens the storage tab.
TEST(ShellStart, DiscoveryStoresTheDocumentsSelectionWithoutTheStorageTabBeingShown) {
    AppHarness app;
    writePref(*app.prefs, prefs::onboardingDone, true);
    writePref(*app.prefs, prefs::lockSetupDone, true);
    app.start();
    // The folders are discovered some time after start(), so the selection is waited for. It must
    // be the documents folder and nothing else.
    EXPECT_TRUE(app.waitFor(
        [&] { return storedSelectionPaths(*app.prefs) == QStringList{documentsFolder()}; }));
    EXPECT_FALSE(app.shows(QStringLiteral("storageScreen")));
}

TEST_F(ShellTest, ALanguageChangeRelabelsTheRailAndKeepsTheTab) {
    press(Qt::Key_3);
    changeLanguage(*app.prefs, QStringLiteral("fr"));
    EXPECT_EQ(shell()->currentTab(), 2);
    // Looked up after the change, so the check holds whether the rail rewrites its labels or makes
    // new ones.
    EXPECT_EQ(app.find<RailTab>(QStringLiteral("railTab1"))->text(), QStringLiteral("Mes seeds"));
    EXPECT_EQ(app.find<QLabel>(QStringLiteral("railSectionActions"))->text(),
              QStringLiteral("ACTIONS"));
}

} // namespace

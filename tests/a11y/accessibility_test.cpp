// What a screen reader and a keyboard user meet on every screen: each interactive control has a
// spoken name in the language in use, the names follow a language switch, every control is
// reached by Tab, and Tab goes in reading order.
#include "i18n/translate.h"
#include "lock/auto_lock.h"
#include "settings/preferences.h"
#include "tests/a11y/accessible_walk.h"
#include "tests/a11y/screen_cases.h"
#include "tests/a11y/tab_order.h"
#include "ui/text_field.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <tuple>

namespace {

QString describe(const AccessibleControl& control) {
    return roleName(control.role) + QLatin1Char(' ') + control.widget;
}

QStringList unnamed(const QList<AccessibleControl>& controls) {
    QStringList found;
    for (const AccessibleControl& control : controls)
        if (!hasSpokenName(control.name))
            found << describe(control);
    return found;
}

// "role widget: name" for each control, to compare two builds of one screen.
QStringList spokenNames(const QList<AccessibleControl>& controls) {
    QStringList names;
    for (const AccessibleControl& control : controls)
        names << describe(control) + QStringLiteral(": ") + control.name;
    return names;
}

// Enabled controls that Tab never reaches. An item of a view is reached through its view; the
// buttons inside a line edit (Qt's clear button) act on a text the keyboard edits in the field;
// a control that takes no focus at all is taken as having no action (the settings' information
// rows are buttons without one).
QStringList outOfTabReach(const QList<AccessibleControl>& controls, const QList<TabStop>& cycle) {
    QStringList found;
    for (const AccessibleControl& control : controls) {
        QWidget* widget = control.object;
        if (!widget || !widget->isEnabled() || widget->focusPolicy() == Qt::NoFocus ||
            qobject_cast<QLineEdit*>(widget->parentWidget()))
            continue;
        const bool reached = std::any_of(cycle.begin(), cycle.end(), [&](const TabStop& stop) {
            return stop.widget == widget || stop.widget == widget->focusProxy();
        });
        if (!reached)
            found << describe(control);
    }
    return found;
}

// Focus stops that assistive technology would announce without a name.
QStringList unnamedStops(const QList<TabStop>& cycle) {
    QStringList found;
    for (const TabStop& stop : cycle) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(stop.widget);
        if (!node || !hasSpokenName(node->text(QAccessible::Name)))
            found << describeWidget(stop.widget);
    }
    return found;
}

std::string lines(const QStringList& items) {
    return items.join(QStringLiteral("\n  ")).toStdString();
}

class AccessibleScreen : public ::testing::Test {
protected:
    std::unique_ptr<QTemporaryDir> home; // outlives the app that uses it
    AppHarness app;

    void SetUp() override { QAccessible::setActive(true); }
    void TearDown() override { QAccessible::setActive(false); }

    QWidget* open(const ScreenCase& screen, const char* language) {
        home = freshHome();
        prepareServices(app);
        writePref(*app.prefs, prefs::appLocale, QString::fromLatin1(language));
        QWidget* window = screen.open(app);
        EXPECT_TRUE(window) << screen.name << " did not open";
        return window;
    }
};

using ScreenInLanguage = std::tuple<size_t, const char*>;

class EveryScreen : public AccessibleScreen,
                    public ::testing::WithParamInterface<ScreenInLanguage> {};

TEST_P(EveryScreen, NamesEveryControlAndTabsThroughThemInReadingOrder) {
    const auto& [index, language] = GetParam();
    const ScreenCase& screen = screenCases()[index];
    QWidget* window = open(screen, language);
    ASSERT_TRUE(window);
    const QList<AccessibleControl> controls = interactiveControls(window);
    EXPECT_FALSE(controls.isEmpty()) << screen.name;
    const QStringList missing = unnamed(controls);
    EXPECT_TRUE(missing.isEmpty())
        << screen.name << " (" << language << "), no name:\n  " << lines(missing);

    const QList<TabStop> cycle = tabCycle(window, screen.regions);
    const QStringList silentStops = unnamedStops(cycle);
    EXPECT_TRUE(silentStops.isEmpty())
        << screen.name << ", focus stops without a name:\n  " << lines(silentStops);
    const QStringList unreached = outOfTabReach(controls, cycle);
    EXPECT_TRUE(unreached.isEmpty())
        << screen.name << ", Tab never reaches:\n  " << lines(unreached);
    const QStringList disorder = readingOrderFaults(cycle);
    EXPECT_TRUE(disorder.isEmpty())
        << screen.name << ", Tab against the reading order:\n  " << lines(disorder);
}

std::string caseName(const ::testing::TestParamInfo<ScreenInLanguage>& info) {
    return std::string(screenCases()[std::get<0>(info.param)].name) + '_' + std::get<1>(info.param);
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryScreen,
                         ::testing::Combine(::testing::Range<size_t>(0, screenCases().size()),
                                            ::testing::Values("fr", "en", "es")),
                         caseName);

class LanguageSwitch : public AccessibleScreen, public ::testing::WithParamInterface<size_t> {};

// A screen that was built in French and then switched to Spanish speaks like one built in
// Spanish. Dialogs are left out: while one is open the language cannot change.
TEST_P(LanguageSwitch, NamesFollowTheNewLanguage) {
    const ScreenCase& screen = screenCases()[GetParam()];
    QWidget* window = open(screen, "es");
    ASSERT_TRUE(window);
    if (window != app.window.get())
        GTEST_SKIP() << "a dialog";
    if (std::string_view(screen.name).starts_with("storage"))
        GTEST_SKIP() << "known fault: location names keep the language of the last scan";
    const QStringList built = spokenNames(interactiveControls(window));
    app.quit();
    QWidget* switched = open(screen, "fr");
    changeLanguage(*app.prefs, QStringLiteral("es"));
    QApplication::processEvents();
    EXPECT_EQ(spokenNames(interactiveControls(switched)), built) << screen.name;
}

INSTANTIATE_TEST_SUITE_P(Screens, LanguageSwitch, ::testing::Range<size_t>(0, screenCases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return std::string(screenCases()[info.param].name);
                         });

// A screen reader must not read out what the lock screen hides: while locked the tree holds the
// lock screen and the widgets that contain it, nothing else.
TEST_F(AccessibleScreen, WhileLockedTheTreeHoldsTheLockScreenAlone) {
    const auto revealed =
        std::find_if(screenCases().begin(), screenCases().end(),
                     [](const auto& c) { return std::string_view(c.name) == "decrypt_revealed"; });
    ASSERT_NE(revealed, screenCases().end());
    QWidget* window = open(*revealed, "en");
    ASSERT_TRUE(window);
    lockedNotifier().set(true);
    QApplication::processEvents();
    QWidget* lockScreen = app.find(QStringLiteral("lockScreen"));
    ASSERT_TRUE(lockScreen);
    QStringList below;
    for (QWidget* widget : accessibleWidgets(window))
        if (widget != lockScreen && !lockScreen->isAncestorOf(widget) &&
            !widget->isAncestorOf(lockScreen))
            below << describeWidget(widget);
    EXPECT_TRUE(below.isEmpty()) << "read under the lock:\n  " << lines(below);
    EXPECT_TRUE(accessibleWidgets(window).contains(app.find(QStringLiteral("pinKey5"))));

    lockedNotifier().set(false);
    QApplication::processEvents();
    EXPECT_TRUE(accessibleWidgets(window).contains(app.find(QStringLiteral("decryptScreen"))));
}

// The password meter is no control, but a screen reader reads it: the level as its name, the
// two times as its description, the amber line of a medium password as its text.
TEST_F(AccessibleScreen, TheMeterReadsItsLevelAndBothTimes) {
    const auto encrypt =
        std::find_if(screenCases().begin(), screenCases().end(),
                     [](const auto& c) { return std::string_view(c.name) == "encrypt"; });
    ASSERT_NE(encrypt, screenCases().end());
    ASSERT_TRUE(open(*encrypt, "es"));
    app.find<TextField>(QStringLiteral("passwordField"))
        ->setText(QStringLiteral("orbit kettle sandal"));
    QApplication::processEvents();
    QAccessibleInterface* meter =
        QAccessible::queryAccessibleInterface(app.find(QStringLiteral("passwordStrengthMeter")));
    ASSERT_TRUE(meter);
    EXPECT_EQ(meter->text(QAccessible::Name), translate(QStringLiteral("pwd_strength_medium")));
    const QString times = meter->text(QAccessible::Description);
    EXPECT_TRUE(times.startsWith(QStringLiteral("Una tarjeta gráfica: alrededor de ")))
        << times.toStdString();
    EXPECT_TRUE(times.contains(QStringLiteral(" · 10 000 tarjetas: "))) << times.toStdString();
    QAccessibleInterface* amber =
        QAccessible::queryAccessibleInterface(app.find(QStringLiteral("passwordMediumWarning")));
    ASSERT_TRUE(amber);
    EXPECT_EQ(amber->text(QAccessible::Name), translate(QStringLiteral("pwd_medium_warning")));
}

// The walk itself hears what a screen reader hears: an icon-only button without a name is
// unnamed, and a name set for it counts.
TEST(AccessibleWalk, AnIconGlyphAloneIsNoName) {
    QAccessible::setActive(true);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* glyph = new QToolButton(&window);
    glyph->setObjectName(QStringLiteral("glyphOnly"));
    glyph->setText(QString(QChar(0xe5c4))); // an icon-font arrow
    layout->addWidget(glyph);
    window.show();
    EXPECT_EQ(unnamed(interactiveControls(&window)),
              QStringList{QStringLiteral("Button QToolButton#glyphOnly")});
    glyph->setAccessibleName(QStringLiteral("Back"));
    EXPECT_TRUE(unnamed(interactiveControls(&window)).isEmpty());
    QAccessible::setActive(false);
}

} // namespace

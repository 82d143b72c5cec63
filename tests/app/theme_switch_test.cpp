#include "settings/preferences.h"
#include "tests/fakes/app_harness.h"
#include "ui/theme_state.h"

#include <QImage>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// A theme switch gives the widgets the application's style sheet colours (fields, scroll bars)
// their new colours, also on the tabs that were hidden at the switch: once shown, they look as in
// an app started in that theme.
struct ThemeSwitch {
    const char* name;
    bool startDark;
    void (*toggle)(PreferenceStore&);
};

class ThemeSwitchTest : public ::testing::TestWithParam<ThemeSwitch> {
protected:
    AppHarness app;

    void SetUp() override {
        writePref(*app.prefs, prefs::appLocale, QStringLiteral("en"));
        writePref(*app.prefs, prefs::onboardingDone, true);
        writePref(*app.prefs, prefs::lockSetupDone, true);
        writePref(*app.prefs, prefs::appDarkMode, GetParam().startDark);
    }

    // The search field of the seeds tab and the scroll bar of the settings tab, each on show.
    QList<QImage> grabHiddenTabs() {
        QList<QImage> images;
        app.click(QStringLiteral("railTab1"));
        images.append(app.find(QStringLiteral("seedsSearch"))->grab().toImage());
        app.click(QStringLiteral("railTab3"));
        QScrollBar* bar = app.find(QStringLiteral("settingsScreen"))
                              ->findChild<QScrollArea*>()
                              ->verticalScrollBar();
        EXPECT_TRUE(bar->isVisible());
        images.append(bar->grab().toImage());
        return images;
    }
};

TEST_P(ThemeSwitchTest, HiddenTabsShowTheNewThemeAsAFreshStartWould) {
    app.start();
    GetParam().toggle(*app.prefs); // on the home tab: the others are hidden
    QCoreApplication::processEvents();
    const QList<QImage> switched = grabHiddenTabs();

    app.restart(); // the stores keep the new flags
    const QList<QImage> fresh = grabHiddenTabs();
    ASSERT_EQ(switched.size(), fresh.size());
    for (qsizetype i = 0; i < fresh.size(); ++i)
        EXPECT_TRUE(switched[i] == fresh[i]) << "widget " << i;
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemeSwitchTest,
                         ::testing::Values(ThemeSwitch{"LightToDark", false, &toggleDarkMode},
                                           ThemeSwitch{"DarkToLight", true, &toggleDarkMode},
                                           ThemeSwitch{"LightToPro", false, &toggleProTheme}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

/*
 * Checks what settles dark or light mode: a stored choice, the desktop's answer, or the app's own
 * default. The fixture registers the fake desktop before the app starts, and the tests hand over
 * its answer themselves, so a user's choice can come first. The outcome is read from
 * darkModeNotifier.
 */
#include "settings/preferences.h"
#include "tests/fakes/app_harness.h"
#include "tests/fakes/fake_desktop_appearance.h"
#include "ui/theme_state.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class DesktopColorSchemeTest : public ::testing::Test {
protected:
    AppHarness app;
    std::shared_ptr<FakeDesktopAppearance> desktop = std::make_shared<FakeDesktopAppearance>();

    void SetUp() override {
        services().add<DesktopAppearance>(desktop);
        writePref(*app.prefs, prefs::onboardingDone, true);
        writePref(*app.prefs, prefs::lockSetupDone, true);
    }
};

TEST_F(DesktopColorSchemeTest, AFirstRunFollowsTheDesktopUntilTheUserChooses) {
    const struct {
        const char* name;
        std::optional<bool> chosenDark; // nothing: no theme chosen yet
        ColorScheme desktopScheme;
        bool dark;
    } cases[] = {
        {"first run, light desktop", std::nullopt, ColorScheme::light, false},
        {"first run, dark desktop", std::nullopt, ColorScheme::dark, true},
        {"first run, no preference: the app's own default", std::nullopt, ColorScheme::noPreference,
         true},
        {"dark chosen, light desktop", true, ColorScheme::light, true},
        {"light chosen, dark desktop", false, ColorScheme::dark, false},
    };
    for (const auto& c : cases) {
        // The cases share one preference store, so a choice left by an earlier case would
        // otherwise decide a case that has none.
        app.prefs->remove(prefs::appDarkMode.name);
        if (c.chosenDark)
            writePref(*app.prefs, prefs::appDarkMode, *c.chosenDark);
        app.restart();
        desktop->answer(c.desktopScheme);
        EXPECT_EQ(darkModeNotifier().value(), c.dark) << c.name;
    }
}

TEST_F(DesktopColorSchemeTest, AChoiceMadeBeforeTheDesktopAnswersWins) {
    app.start();
    // Shows that the question is already out when the user toggles, so the answer below really
    // comes late.
    ASSERT_EQ(desktop->requests, 1);
    toggleDarkMode(*app.prefs); // dark by default: now light, and stored
    desktop->answer(ColorScheme::dark);
    EXPECT_FALSE(darkModeNotifier().value());
    app.restart();
    EXPECT_EQ(desktop->requests, 1) << "a stored choice asks the desktop nothing";
}

} // namespace

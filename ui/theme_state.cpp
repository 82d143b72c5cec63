/*
 * Keeps the two theme flags in process-wide observables and picks the palette from their current
 * values. Loading publishes the stored flags, a toggle stores and then publishes one, and the
 * desktop's answer sets the dark flag only while no choice is stored.
 */
#include "ui/theme_state.h"

#include "platform/desktop_appearance.h"
#include "platform/service_registry.h"
#include "settings/preferences.h"
#include "ui/palette.h"

namespace {
// Asks whether a value is stored, not what it is: a stored false counts as chosen.
bool themeChosen() {
    return services().get<PreferenceStore>().getBool(prefs::appDarkMode.name).has_value();
}
} // namespace

ObservableBool& darkModeNotifier() {
    static ObservableBool notifier(true);
    return notifier;
}

ObservableBool& proThemeNotifier() {
    static ObservableBool notifier(false);
    return notifier;
}

void loadThemeSettings(const PreferenceStore& prefs) {
    darkModeNotifier().set(readPref(prefs, prefs::appDarkMode));
    proThemeNotifier().set(readPref(prefs, prefs::appProTheme));
}

void followDesktopColorScheme() {
    auto* desktop = services().find<DesktopAppearance>();
    if (!desktop || themeChosen())
        return;
    // Connected before the request, so an immediate answer is not missed. The choice is checked
    // again on arrival, since a toggle may have stored one meanwhile.
    QObject::connect(
        desktop, &DesktopAppearance::colorSchemeKnown, &darkModeNotifier(),
        [](ColorScheme scheme) {
            if (scheme != ColorScheme::noPreference && !themeChosen())
                darkModeNotifier().set(scheme == ColorScheme::dark);
        },
        Qt::SingleShotConnection);
    desktop->requestColorScheme();
}

void toggleDarkMode(PreferenceStore& prefs) {
    const bool dark = !darkModeNotifier().value();
    writePref(prefs, prefs::appDarkMode, dark);
    darkModeNotifier().set(dark);
}

void toggleProTheme(PreferenceStore& prefs) {
    const bool pro = !proThemeNotifier().value();
    writePref(prefs, prefs::appProTheme, pro);
    proThemeNotifier().set(pro);
}

const Palette& activePalette() {
    return selectPalette(darkModeNotifier().value(), proThemeNotifier().value());
}

#include "ui/theme_state.h"

#include "ui/palette.h"
#include "settings/preferences.h"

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

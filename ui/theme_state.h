#pragma once

#include "settings/observable.h"

class PreferenceStore;
struct Palette;

// App-wide theme flags; every screen repaints when either changes.
ObservableBool& darkModeNotifier();
ObservableBool& proThemeNotifier();

// Reads `app_dark_mode` and `app_pro_theme` and publishes them.
void loadThemeSettings(const PreferenceStore& prefs);
// While the user has not chosen light or dark yet, asks the desktop's colour scheme (through the
// registered DesktopAppearance, when there is one) and follows its answer. A choice stored by
// the time the answer comes wins.
void followDesktopColorScheme();
// Each stores the flipped flag first (a failing write throws StoreError and changes nothing),
// then publishes it.
void toggleDarkMode(PreferenceStore& prefs);
void toggleProTheme(PreferenceStore& prefs);

// The palette of the current flags.
const Palette& activePalette();

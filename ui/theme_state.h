#pragma once

#include "settings/observable.h"

class PreferenceStore;
struct Palette;

// App-wide theme flags; every screen repaints when either changes.
ObservableBool& darkModeNotifier();
ObservableBool& proThemeNotifier();

// Reads `app_dark_mode` and `app_pro_theme` and publishes them.
void loadThemeSettings(const PreferenceStore& prefs);
// Each stores the flipped flag first (a failing write throws StoreError and changes nothing),
// then publishes it.
void toggleDarkMode(PreferenceStore& prefs);
void toggleProTheme(PreferenceStore& prefs);

// The palette of the current flags.
const Palette& activePalette();

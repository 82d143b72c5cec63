#pragma once

#include <QString>

// Where the preference store kept a damaged preference file aside when it opened it, so that
// start-up can say once that this run began from the defaults. Empty when the file was sound.
// Recorded before start-up, read on the main thread.
QString damagedPreferencesKeptAs();
void recordDamagedPreferences(const QString& keptAs);

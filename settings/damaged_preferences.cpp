/*
 * Keeps one path for the whole process, empty until one is recorded.
 */
#include "settings/damaged_preferences.h"

namespace {
QString& keptAs() {
    static QString path;
    return path;
}
} // namespace

QString damagedPreferencesKeptAs() {
    return keptAs();
}

void recordDamagedPreferences(const QString& path) {
    keptAs() = path;
}

/*
 * Keeps one timestamp per packet id in the preferences and bumps an in-process counter after the
 * write, so a write that throws notifies nobody.
 */
#include "workflows/password_check_record.h"

#include "settings/preferences.h"

std::optional<qint64> lastPasswordCheck(const PreferenceStore& store, const QString& id) {
    return readPref(store, prefs::passwordCheckedAt, id);
}

void recordPasswordCheck(PreferenceStore& store, const QString& id, qint64 nowMs) {
    writePref(store, prefs::passwordCheckedAt, id, nowMs);
    passwordChecksNotifier().increment();
}

ObservableInt& passwordChecksNotifier() {
    static ObservableInt checks(0);
    return checks;
}

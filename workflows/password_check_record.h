#pragma once

#include "settings/observable.h"

#include <QString>

#include <optional>

class PreferenceStore;

// When the password of a packet last opened it in a rehearsal, in milliseconds since the Unix
// epoch (UTC); nothing when never. The record is kept when the packet is deleted: it is not a
// secret, and a packet imported again with the same Id has the same password.
std::optional<qint64> lastPasswordCheck(const PreferenceStore& store, const QString& id);

// Records a successful rehearsal at `nowMs` and tells passwordChecksNotifier(). Throws
// StoreError when the preference cannot be written.
void recordPasswordCheck(PreferenceStore& store, const QString& id, qint64 nowMs);

// Counts the recorded checks, so that what shows a date can read it again.
ObservableInt& passwordChecksNotifier();

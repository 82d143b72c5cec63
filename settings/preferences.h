/*
 * Reads and writes preferences by key descriptor: the descriptor's type picks the overload, and
 * with it the store's getter or setter. A fallback is only returned, never written back, so
 * reading leaves a missing key missing.
 */
#pragma once

#include "platform/preference_store.h"
#include "settings/store_keys.h"

#include <optional>

// Typed reads that fall back to each key's value when missing, and the matching writes.
inline bool readPref(const PreferenceStore& store, const BoolPref& key) {
    return store.getBool(key.name).value_or(key.whenMissing);
}
inline int readPref(const PreferenceStore& store, const IntPref& key) {
    return store.getInt(key.name).value_or(key.whenMissing);
}
inline QString readPref(const PreferenceStore& store, const StringPref& key) {
    return store.getString(key.name).value_or(QString(key.whenMissing));
}
inline QStringList readPref(const PreferenceStore& store, const StringListPref& key) {
    // This descriptor carries no fallback of its own; missing and empty lists read alike.
    return store.getStringList(key.name).value_or(QStringList());
}
// A damaged value reads as missing.
inline std::optional<qint64> readPref(const PreferenceStore& store, const SeedTimePref& key,
                                      const QString& id) {
    const std::optional<QString> text = store.getString(key.forSeed(id));
    // Stays false when there is no text, so a missing value and an unreadable one leave the same
    // way. A stored "0" is a real value and comes back as 0, not as nothing.
    bool ok = false;
    const qint64 value = text ? text->toLongLong(&ok) : 0;
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

inline void writePref(PreferenceStore& store, const BoolPref& key, bool value) {
    store.setBool(key.name, value);
}
inline void writePref(PreferenceStore& store, const IntPref& key, int value) {
    store.setInt(key.name, value);
}
inline void writePref(PreferenceStore& store, const StringPref& key, const QString& value) {
    store.setString(key.name, value);
}
inline void writePref(PreferenceStore& store, const StringListPref& key, const QStringList& value) {
    store.setStringList(key.name, value);
}
inline void writePref(PreferenceStore& store, const SeedTimePref& key, const QString& id,
                      qint64 millis) {
    // Kept as text because setInt takes an int, and present-day milliseconds, about 1.7 trillion,
    // do not fit in 32 bits.
    store.setString(key.forSeed(id), QString::number(millis));
}

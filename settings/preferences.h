#pragma once

#include "platform/preference_store.h"
#include "settings/store_keys.h"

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
    return store.getStringList(key.name).value_or(QStringList());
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

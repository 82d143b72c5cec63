/*
 * Fills a memory store by asking the source for the value of each of its keys; later changes to
 * either store do not reach the other.
 */
#include "settings/memory_preferences.h"

namespace {
// The one typed value a key holds, tried type by type.
std::optional<QVariant> valueOf(const PreferenceStore& store, const QString& key) {
    // The test asks whether a value is there, not whether it is true, so a stored false is kept.
    if (const auto value = store.getBool(key))
        return QVariant(*value);
    if (const auto value = store.getInt(key))
        return QVariant(*value);
    if (const auto value = store.getString(key))
        return QVariant(*value);
    if (const auto value = store.getStringList(key))
        return QVariant(*value);
    return std::nullopt;
}
} // namespace

MemoryPreferences::MemoryPreferences(const PreferenceStore& source) {
    for (const QString& key : source.keys())
        if (const std::optional<QVariant> value = valueOf(source, key))
            values_.insert(key, *value);
}

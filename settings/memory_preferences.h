#pragma once

#include "platform/preference_store.h"

#include <QMap>
#include <QVariant>

// Typed preferences held in memory and never persisted. A copy of another store lets work on
// another thread read the values of the moment without touching that store; absent or
// other-typed keys read as nothing.
class MemoryPreferences : public PreferenceStore {
public:
    MemoryPreferences() = default;
    // Copies every value of `source`; call it on the thread that owns `source`.
    explicit MemoryPreferences(const PreferenceStore& source);

    std::optional<bool> getBool(const QString& key) const override { return get<bool>(key); }
    std::optional<int> getInt(const QString& key) const override { return get<int>(key); }
    std::optional<QString> getString(const QString& key) const override {
        return get<QString>(key);
    }
    std::optional<QStringList> getStringList(const QString& key) const override {
        return get<QStringList>(key);
    }

    void setBool(const QString& key, bool value) override { values_.insert(key, value); }
    void setInt(const QString& key, int value) override { values_.insert(key, value); }
    void setString(const QString& key, const QString& value) override {
        values_.insert(key, value);
    }
    void setStringList(const QString& key, const QStringList& value) override {
        values_.insert(key, value);
    }

    void remove(const QString& key) override { values_.remove(key); }
    QStringList keys() const override { return values_.keys(); }

private:
    template <typename T> std::optional<T> get(const QString& key) const {
        const auto it = values_.constFind(key);
        if (it == values_.constEnd() || it->metaType() != QMetaType::fromType<T>())
            return std::nullopt;
        return it->value<T>();
    }

    QMap<QString, QVariant> values_;
};

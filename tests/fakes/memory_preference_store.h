#pragma once

#include "platform/preference_store.h"
#include "platform/store_error.h"

#include <QMap>
#include <QVariant>

// In-memory preference store for tests: typed values, absent or other-typed keys read as nothing.
// Set `failing` to make every write throw StoreError, as a full or read-only disk would.
class MemoryPreferenceStore : public PreferenceStore {
public:
    bool failing = false;

    std::optional<bool> getBool(const QString& key) const override { return get<bool>(key); }
    std::optional<int> getInt(const QString& key) const override { return get<int>(key); }
    std::optional<QString> getString(const QString& key) const override {
        return get<QString>(key);
    }
    std::optional<QStringList> getStringList(const QString& key) const override {
        return get<QStringList>(key);
    }

    void setBool(const QString& key, bool value) override {
        check();
        values_.insert(key, value);
    }
    void setInt(const QString& key, int value) override {
        check();
        values_.insert(key, value);
    }
    void setString(const QString& key, const QString& value) override {
        check();
        values_.insert(key, value);
    }
    void setStringList(const QString& key, const QStringList& value) override {
        check();
        values_.insert(key, value);
    }

    void remove(const QString& key) override { values_.remove(key); }
    QStringList keys() const override { return values_.keys(); }

private:
    void check() const {
        if (failing)
            throw StoreError("preference store unavailable");
    }
    template <typename T> std::optional<T> get(const QString& key) const {
        const auto it = values_.constFind(key);
        if (it == values_.constEnd() || it->metaType() != QMetaType::fromType<T>())
            return std::nullopt;
        return it->value<T>();
    }

    QMap<QString, QVariant> values_;
};

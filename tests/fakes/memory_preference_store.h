#pragma once

#include "platform/preference_store.h"

#include <QMap>

#include <variant>

// An in-memory preference store for tests, typed like the real one: a read of another type
// yields nothing. Set `failing` to make every write throw StoreError.
class MemoryPreferenceStore : public PreferenceStore {
public:
    using Value = std::variant<bool, int, QString, QStringList>;
    QMap<QString, Value> values;
    bool failing = false;

    std::optional<bool> getBool(const QString& key) const override { return get<bool>(key); }
    std::optional<int> getInt(const QString& key) const override { return get<int>(key); }
    std::optional<QString> getString(const QString& key) const override {
        return get<QString>(key);
    }
    std::optional<QStringList> getStringList(const QString& key) const override {
        return get<QStringList>(key);
    }

    void setBool(const QString& key, bool value) override { set(key, value); }
    void setInt(const QString& key, int value) override { set(key, value); }
    void setString(const QString& key, const QString& value) override { set(key, value); }
    void setStringList(const QString& key, const QStringList& value) override { set(key, value); }

    void remove(const QString& key) override {
        check();
        values.remove(key);
    }
    QStringList keys() const override { return values.keys(); }

private:
    template <class T> std::optional<T> get(const QString& key) const {
        const auto it = values.constFind(key);
        if (it == values.cend() || !std::holds_alternative<T>(*it))
            return std::nullopt;
        return std::get<T>(*it);
    }
    void set(const QString& key, Value value) {
        check();
        values.insert(key, std::move(value));
    }
    void check() const {
        if (failing)
            throw StoreError("The preference store cannot be written");
    }
};

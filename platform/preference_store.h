#pragma once

#include "platform/store_error.h"

#include <QString>
#include <QStringList>

#include <optional>

// Typed key-value preferences. A read of an absent key, or of a key holding another type,
// yields nothing. Every write is persisted at once; a failing write throws StoreError and
// leaves the previous state in place.
class PreferenceStore {
public:
    static constexpr const char* serviceName = "preference_store";
    virtual ~PreferenceStore() = default;

    virtual std::optional<bool> getBool(const QString& key) const = 0;
    virtual std::optional<int> getInt(const QString& key) const = 0;
    virtual std::optional<QString> getString(const QString& key) const = 0;
    virtual std::optional<QStringList> getStringList(const QString& key) const = 0;

    virtual void setBool(const QString& key, bool value) = 0;
    virtual void setInt(const QString& key, int value) = 0;
    virtual void setString(const QString& key, const QString& value) = 0;
    virtual void setStringList(const QString& key, const QStringList& value) = 0;

    virtual void remove(const QString& key) = 0;
    virtual QStringList keys() const = 0;
};

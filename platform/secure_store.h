#pragma once

#include "platform/store_error.h"

#include <QMap>
#include <QString>

#include <optional>

// Text values under text keys in the operating system's secret store, under one fixed service
// name. Calls block until the store answers; they may be made from a worker thread. Any failure
// (no secret service, locked collection) throws StoreError: there is never a fallback.
class SecureStore {
public:
    static constexpr const char* serviceName = "secure_store";
    virtual ~SecureStore() = default;

    virtual std::optional<QString> read(const QString& key) = 0;
    virtual void write(const QString& key, const QString& value) = 0;
    // Deleting an absent key is not an error.
    virtual void remove(const QString& key) = 0;
    // Every key and value stored under our service name.
    virtual QMap<QString, QString> readAll() = 0;
};

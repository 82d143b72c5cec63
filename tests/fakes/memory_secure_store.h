#pragma once

#include "platform/secure_store.h"

#include <QMap>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <string>

// An in-memory secure store for tests. Its calls may come from worker threads (the PIN screens
// hash off the user-interface thread). Set `failing` to make every call throw StoreError, as a
// missing or locked keyring would.
class MemorySecureStore : public SecureStore {
public:
    // Read and written directly only while no worker is using the store.
    QMap<QString, QString> entries;
    std::atomic<bool> failing{false};
    // What the failure says; set only while no worker is using the store.
    std::string failureMessage = "The secure store is unavailable";

    std::optional<QString> read(const QString& key) override {
        QMutexLocker lock(&mutex_);
        check();
        const auto it = entries.constFind(key);
        return it == entries.cend() ? std::nullopt : std::optional<QString>(*it);
    }
    void write(const QString& key, const QString& value) override {
        QMutexLocker lock(&mutex_);
        check();
        entries.insert(key, value);
    }
    void remove(const QString& key) override {
        QMutexLocker lock(&mutex_);
        check();
        entries.remove(key);
    }
    QMap<QString, QString> readAll() override {
        QMutexLocker lock(&mutex_);
        check();
        return entries;
    }

private:
    void check() const {
        if (failing)
            throw StoreError(failureMessage);
    }

    QMutex mutex_;
};

#pragma once

#include "platform/secure_store.h"

#include <QMap>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>

// In-memory secure store for tests. Safe to call from worker threads; `failing` makes every call
// throw StoreError, as a missing or locked keyring does.
class MemorySecureStore : public SecureStore {
public:
    std::optional<QString> read(const QString& key) override {
        QMutexLocker lock(&mutex_);
        check();
        const auto it = values_.constFind(key);
        return it == values_.constEnd() ? std::nullopt : std::optional<QString>(*it);
    }
    void write(const QString& key, const QString& value) override {
        QMutexLocker lock(&mutex_);
        check();
        values_.insert(key, value);
    }
    void remove(const QString& key) override {
        QMutexLocker lock(&mutex_);
        check();
        values_.remove(key);
    }
    QMap<QString, QString> readAll() override {
        QMutexLocker lock(&mutex_);
        check();
        return values_;
    }

    std::atomic<bool> failing{false};

private:
    void check() const {
        if (failing)
            throw StoreError("The keyring is locked.");
    }

    QMutex mutex_;
    QMap<QString, QString> values_;
};

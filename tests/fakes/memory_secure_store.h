#pragma once

#include "platform/secure_store.h"

// An in-memory secure store for tests. Set `failing` to make every call throw StoreError, as a
// missing or locked keyring would.
class MemorySecureStore : public SecureStore {
public:
    QMap<QString, QString> entries;
    bool failing = false;

    std::optional<QString> read(const QString& key) override {
        check();
        const auto it = entries.constFind(key);
        return it == entries.cend() ? std::nullopt : std::optional<QString>(*it);
    }
    void write(const QString& key, const QString& value) override {
        check();
        entries.insert(key, value);
    }
    void remove(const QString& key) override {
        check();
        entries.remove(key);
    }
    QMap<QString, QString> readAll() override {
        check();
        return entries;
    }

private:
    void check() const {
        if (failing)
            throw StoreError("The secure store is unavailable");
    }
};

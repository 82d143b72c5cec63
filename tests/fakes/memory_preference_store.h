#pragma once

#include "platform/store_error.h"
#include "settings/memory_preferences.h"

// In-memory preference store for tests: typed values, absent or other-typed keys read as nothing.
// Set `failing` to make every write throw StoreError, as a full or read-only disk would.
class MemoryPreferenceStore : public MemoryPreferences {
public:
    bool failing = false;

    void setBool(const QString& key, bool value) override {
        check();
        MemoryPreferences::setBool(key, value);
    }
    void setInt(const QString& key, int value) override {
        check();
        MemoryPreferences::setInt(key, value);
    }
    void setString(const QString& key, const QString& value) override {
        check();
        MemoryPreferences::setString(key, value);
    }
    void setStringList(const QString& key, const QStringList& value) override {
        check();
        MemoryPreferences::setStringList(key, value);
    }

private:
    void check() const {
        if (failing)
            throw StoreError("preference store unavailable");
    }
};

#pragma once

#include "platform/preference_store.h"

// The tool keeps no preferences. The packet store asks for a preference store, but writing a
// packet into a given folder reads none; anything that would is refused rather than invented.
class NoPreferences : public PreferenceStore {
public:
    std::optional<bool> getBool(const QString&) const override { return std::nullopt; }
    std::optional<int> getInt(const QString&) const override { return std::nullopt; }
    std::optional<QString> getString(const QString&) const override { return std::nullopt; }
    std::optional<QStringList> getStringList(const QString&) const override { return std::nullopt; }

    void setBool(const QString&, bool) override { refuse(); }
    void setInt(const QString&, int) override { refuse(); }
    void setString(const QString&, const QString&) override { refuse(); }
    void setStringList(const QString&, const QStringList&) override { refuse(); }
    void remove(const QString&) override { refuse(); }
    QStringList keys() const override { return {}; }

private:
    [[noreturn]] static void refuse() {
        throw StoreError("the command-line tool keeps no preferences");
    }
};

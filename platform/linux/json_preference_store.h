#pragma once

#include "platform/preference_store.h"

#include <QJsonObject>
#include <QString>

// Preferences as one JSON object in a file. Values carry their type ({"t":"bool","v":true}) so
// nothing is lost between runs. The file is read once; each write replaces it atomically
// (temporary file, flush, rename), so an interrupted write leaves the previous file intact.
class JsonPreferenceStore : public PreferenceStore {
public:
    // `filePath` is created on the first write. An unreadable or damaged file reads as empty.
    explicit JsonPreferenceStore(QString filePath);
    // The store in the XDG config folder of the application.
    static QString defaultFilePath();

    std::optional<bool> getBool(const QString& key) const override;
    std::optional<int> getInt(const QString& key) const override;
    std::optional<QString> getString(const QString& key) const override;
    std::optional<QStringList> getStringList(const QString& key) const override;

    void setBool(const QString& key, bool value) override;
    void setInt(const QString& key, int value) override;
    void setString(const QString& key, const QString& value) override;
    void setStringList(const QString& key, const QStringList& value) override;

    void remove(const QString& key) override;
    QStringList keys() const override;

private:
    QJsonValue typedValue(const QString& key, const char* type) const;
    void put(const QString& key, const char* type, const QJsonValue& value);
    void persist(const QJsonObject& values) const;

    QString filePath_;
    QJsonObject values_;
};

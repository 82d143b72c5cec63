#pragma once

#include "platform/preference_store.h"

#include <QJsonObject>
#include <QMutex>
#include <QString>

// Preferences as one JSON object in a file. Values carry their type ({"t":"bool","v":true}) so
// nothing is lost between runs. The file is read once; each write replaces it atomically
// (temporary file, flush, rename), so an interrupted write leaves the previous file intact.
// Safe to use from several threads: screens hand store work that reads settings to workers.
class JsonPreferenceStore : public PreferenceStore {
public:
    // readOnly: for tools that only look, never move the file, and refuse every write.
    enum class Access { readWrite, readOnly };

    // `filePath` is created on the first write. A file that is there but holds no JSON object
    // is never overwritten: read-write, it is renamed "<file>.damaged-<UTC time>" (and the
    // name recorded for start-up to tell), and the store starts empty.
    explicit JsonPreferenceStore(QString filePath, Access access = Access::readWrite);
    // The store in the XDG config folder of the application, whichever program opens it.
    static QString defaultFilePath();

    // The damaged file found on opening: where it was kept aside, or its own path when it
    // stayed in place (read-only, or the rename failed). Empty when the file was sound or absent.
    const QString& damagedFile() const { return damagedFile_; }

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
    void setDamagedFileAside();

    QString filePath_;
    mutable QMutex mutex_; // guards values_ and serialises the writes
    QJsonObject values_;
    QString damagedFile_;
    // False when writing would replace a damaged file that is still in place.
    bool writable_ = true;
};

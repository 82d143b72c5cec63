/*
 * Keeps the preferences as one JSON object in memory and rewrites the whole file at each change.
 * Each key maps to a small object with a type tag and the value, such as {"t": "int", "v": 5}, and
 * a getter returns nothing unless the tag is its own. A change is made on a copy, saved, and only
 * then put into values_, so a failed save leaves the memory unchanged. A mutex guards values_ for
 * readers and writers alike.
 */
#include "platform/linux/json_preference_store.h"

#include "settings/damaged_preferences.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
const QString typeField = QStringLiteral("t");
const QString valueField = QStringLiteral("v");
} // namespace

JsonPreferenceStore::JsonPreferenceStore(QString filePath, Access access)
    : filePath_(std::move(filePath))
    , writable_(access == Access::readWrite) {
    // No file is the normal first start: the store begins empty and is not marked as damaged.
    QFile file(filePath_);
    if (!file.exists())
        return;
    // A file that cannot be opened yields a null document, so it is treated like broken JSON or a
    // top-level array: as damaged.
    const QJsonDocument document =
        file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()) : QJsonDocument();
    if (document.isObject()) {
        values_ = document.object();
        return;
    }
    // Reading it as empty would let the first write replace every setting with one key, and
    // a missing lock_setup_done wipe the PIN.
    damagedFile_ = filePath_;
    // A read-only store leaves the file where it is and only remembers that it is damaged.
    if (access == Access::readWrite)
        setDamagedFileAside();
}

void JsonPreferenceStore::setDamagedFileAside() {
    // The stamp counts whole seconds. If a file of that name already exists the rename fails, and
    // the store then refuses every write.
    const QString keptAs =
        filePath_ + QStringLiteral(".damaged-") +
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss"));
    // QFile::rename never replaces an existing file, so an earlier kept copy stays too.
    if (QFile::rename(filePath_, keptAs))
        damagedFile_ = keptAs;
    else
        writable_ = false;
    recordDamagedPreferences(damagedFile_);
}

QString JsonPreferenceStore::defaultFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/quillmark/preferences.json");
}

// Undefined stands for both a missing key and one stored under another type: a missing key reads
// as an empty object, whose tag matches no type. The getters turn it into nullopt.
QJsonValue JsonPreferenceStore::typedValue(const QString& key, const char* type) const {
    const QMutexLocker lock(&mutex_);
    const QJsonObject entry = values_.value(key).toObject();
    if (entry.value(typeField).toString() != QLatin1String(type))
        return QJsonValue(QJsonValue::Undefined);
    return entry.value(valueField);
}

std::optional<bool> JsonPreferenceStore::getBool(const QString& key) const {
    const QJsonValue v = typedValue(key, "bool");
    return v.isBool() ? std::optional<bool>(v.toBool()) : std::nullopt;
}

std::optional<int> JsonPreferenceStore::getInt(const QString& key) const {
    const QJsonValue v = typedValue(key, "int");
    // isDouble() is true for every JSON number, whole ones included. A fraction such as 2.5 would
    // come back as 0, the default of toInt().
    return v.isDouble() ? std::optional<int>(v.toInt()) : std::nullopt;
}

std::optional<QString> JsonPreferenceStore::getString(const QString& key) const {
    const QJsonValue v = typedValue(key, "string");
    return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
}

std::optional<QStringList> JsonPreferenceStore::getStringList(const QString& key) const {
    const QJsonValue v = typedValue(key, "string_list");
    if (!v.isArray())
        return std::nullopt;
    QStringList list;
    // An item that is not a string becomes an empty string, so the list keeps its length.
    for (const QJsonValue& item : v.toArray())
        list.append(item.toString());
    return list;
}

void JsonPreferenceStore::setBool(const QString& key, bool value) {
    put(key, "bool", value);
}
void JsonPreferenceStore::setInt(const QString& key, int value) {
    put(key, "int", value);
}
void JsonPreferenceStore::setString(const QString& key, const QString& value) {
    put(key, "string", value);
}
void JsonPreferenceStore::setStringList(const QString& key, const QStringList& value) {
    put(key, "string_list", QJsonArray::fromStringList(value));
}

void JsonPreferenceStore::remove(const QString& key) {
    const QMutexLocker lock(&mutex_);
    // Removing an absent key writes nothing, so it does not throw even when the store is not
    // writable.
    if (!values_.contains(key))
        return;
    QJsonObject next = values_;
    next.remove(key);
    persist(next);
    values_ = next;
}

QStringList JsonPreferenceStore::keys() const {
    const QMutexLocker lock(&mutex_);
    return values_.keys();
}

void JsonPreferenceStore::put(const QString& key, const char* type, const QJsonValue& value) {
    // The lock is held through the save. Otherwise two writers could start from the same values_
    // and the later one would drop the other's key.
    const QMutexLocker lock(&mutex_);
    QJsonObject next = values_;
    // Replaces the whole entry, so setting a key with another type also changes its tag.
    next.insert(key, QJsonObject{{typeField, QLatin1String(type)}, {valueField, value}});
    persist(next);
    values_ = next;
}

// Called with mutex_ held. A normal return means that the file has been replaced; every failure is
// thrown as StoreError before the caller updates values_.
void JsonPreferenceStore::persist(const QJsonObject& values) const {
    if (!writable_)
        throw StoreError("The settings cannot be saved: " + filePath_.toStdString() +
                         (damagedFile_.isEmpty() ? " is opened read-only"
                                                 : " is damaged and could not be set aside"));
    // The result is not checked because a folder that could not be made lets the open below fail,
    // which is reported.
    QDir().mkpath(QFileInfo(filePath_).absolutePath());
    const QByteArray bytes = QJsonDocument(values).toJson(QJsonDocument::Indented);
    QSaveFile file(filePath_);
    // The buffer is flushed and checked here because commit() does not notice a write that the
    // disk cut short. Without a commit the temporary file is discarded and the previous file
    // stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() ||
        !file.commit())
        throw StoreError("The settings could not be saved in " + filePath_.toStdString() + ": " +
                         file.errorString().toStdString());
}

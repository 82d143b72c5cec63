/*
 * Turns the platform's folders and the stored selection into the paths where packets are saved and
 * searched, and into the names shown for them. Both path lists start from the stored selection,
 * with the documents folder standing in when it is empty; the search list then adds the default
 * folders, so packets there are found even when they are not selected. Paths are compared and
 * split as plain text, and only countPacketFiles lists a folder.
 */
#include "storage/storage_location.h"

#include "i18n/translate.h"
#include "settings/preferences.h"

#include <QRegularExpression>
#include <QStandardPaths>

QString packetFolderOf(const QString& locationPath) {
    return locationPath + QLatin1Char('/') + packetFolderName;
}

bool isPacketFileName(const QString& name) {
    return name.startsWith(QLatin1String("seed_")) && name.endsWith(QLatin1String(".json"));
}

QString documentsFolder() {
    const QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (path.isEmpty())
        throw LocationError("Unable to get application documents directory");
    return path;
}

std::optional<QString> downloadsFolder() {
    const QString path = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

QStringList defaultFolders() {
    QStringList folders;
    // Caught here so that downloads can still be offered when there is no documents folder.
    try {
        folders.append(documentsFolder());
    } catch (const LocationError&) {
    }
    const std::optional<QString> downloads = downloadsFolder();
    // Both lookups may give the same path, which is then listed once.
    if (downloads && !folders.contains(*downloads))
        folders.append(*downloads);
    return folders;
}

QStringList storedSelectionPaths(const PreferenceStore& prefs) {
    return readPref(prefs, prefs::storageSelectedPaths);
}

QStringList selectedLocationPaths(const PreferenceStore& prefs) {
    const QStringList stored = storedSelectionPaths(prefs);
    return stored.isEmpty() ? QStringList{documentsFolder()} : stored;
}

QStringList packetSearchPaths(const PreferenceStore& prefs) {
    // With only /media/usb selected, the result is that path, then documents, then downloads. With
    // nothing stored, documents is already the fallback and is not added again.
    QStringList paths = selectedLocationPaths(prefs);
    for (const QString& folder : defaultFolders())
        if (!paths.contains(folder))
            paths.append(folder);
    return paths;
}

int countPacketFiles(const QString& locationPath, const FileLayer& files) {
    const QStringList names = files.fileNames(packetFolderOf(locationPath));
    return static_cast<int>(std::count_if(names.begin(), names.end(), isPacketFileName));
}

QString folderNameOf(const QString& path) {
    // "/media/usb" gives "usb", but "/media/usb/" has an empty last section and comes back whole.
    const QString last = path.section(QLatin1Char('/'), -1);
    return last.isEmpty() ? path : last;
}

QString locationDisplayName(const QString& path) {
    if (path.isEmpty())
        return {};
    static const QRegularExpression driveRoot(QStringLiteral("^[A-Za-z]:\\\\?$"));
    const QString trimmed = path.trimmed();
    // "c:", "C:" and "c:\" are all shown as "C:".
    if (driveRoot.match(trimmed).hasMatch())
        return trimmed.left(1).toUpper() + QLatin1Char(':');
    // One backslash anywhere makes it the separator, and slashes then stay part of the names.
    const QChar separator = path.contains(QLatin1Char('\\')) ? QLatin1Char('\\') : QLatin1Char('/');
    const QStringList pieces = path.split(separator, Qt::SkipEmptyParts);
    // A path of separators alone, such as "/", has no pieces and is shown whole.
    return pieces.isEmpty() ? path : pieces.last();
}

QString locationNames(const QStringList& paths) {
    QStringList names;
    for (const QString& path : paths)
        names.append(locationDisplayName(path));
    return names.join(QStringLiteral(", "));
}

QString missedLocationsNote(const QStringList& paths) {
    return translate(QStringLiteral("storage_missed_locations"),
                     {{QStringLiteral("locations"), locationNames(paths)}});
}

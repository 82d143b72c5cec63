/*
 * Decides whether a location can take packets by looking at the file system. locationState asks
 * first whether the medium is mounted, then whether the folder exists, and last whether its packet
 * folder is a real folder. Paths are compared in cleaned form, which is textual and does not
 * resolve links.
 */
#include "storage/location_state.h"

#include "storage/storage_location.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString cleaned(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool statOf(const QString& path, struct stat& info, bool followLink) {
    const QByteArray name = QFile::encodeName(path);
    return (followLink ? ::stat(name.constData(), &info) : ::lstat(name.constData(), &info)) == 0;
}
} // namespace

QStringList defaultMountRoots() {
    // Without a passwd entry for the user, only /Volumes is left as a root.
    const passwd* user = ::getpwuid(::getuid());
    QStringList roots;
    if (user)
        roots << QStringLiteral("/media/") + QString::fromLocal8Bit(user->pw_name)
              << QStringLiteral("/run/media/") + QString::fromLocal8Bit(user->pw_name);
    roots << QStringLiteral("/Volumes");
    return roots;
}

bool isMountPoint(const QString& folder) {
    struct stat own {};
    // A mounted file system has a device number of its own, so a folder that shares its parent's
    // number is an ordinary one. A failed stat also gives false.
    struct stat holder {};
    return statOf(folder, own, true) && S_ISDIR(own.st_mode) &&
           statOf(QFileInfo(cleaned(folder)).path(), holder, true) && own.st_dev != holder.st_dev;
}

std::optional<QString> mediumFolderOf(const QString& location, const QStringList& mountRoots) {
    const QString path = cleaned(location);
    for (const QString& root : mountRoots) {
        // The added slash keeps /media/anna from matching the root /media/ann, and keeps a root
        // from matching itself. With that root, /media/ann/STICK/photos gives /media/ann/STICK.
        const QString prefix = cleaned(root) + QLatin1Char('/');
        if (path.startsWith(prefix))
            return prefix + path.mid(prefix.size()).section(QLatin1Char('/'), 0, 0);
    }
    return std::nullopt;
}

bool isCreatableLocation(const QString& location) {
    const QString path = cleaned(location);
    for (const QString& folder : defaultFolders())
        if (cleaned(folder) == path)
            return true;
    return false;
}

LocationState locationState(const QString& location, const LocationRules& rules) {
    // This comes before the folder test, because a mount folder left behind without its medium
    // would pass as an ordinary folder.
    const std::optional<QString> medium = mediumFolderOf(location, rules.mountRoots);
    if (medium && !rules.isMountPoint(*medium))
        return LocationState::absent;
    struct stat info {};
    if (!statOf(location, info, true) || !S_ISDIR(info.st_mode))
        return isCreatableLocation(location) ? LocationState::present : LocationState::absent;
    // The link itself is examined here, so even a link to a real folder is unsafe. A packet folder
    // that does not exist yet is fine.
    if (statOf(packetFolderOf(location), info, false) && !S_ISDIR(info.st_mode))
        return LocationState::unsafe;
    return LocationState::present;
}

std::optional<QString> unwritableReason(LocationState state) {
    switch (state) {
    case LocationState::absent:
        return QStringLiteral("not connected (the folder is missing, or its drive is not mounted)");
    case LocationState::unsafe:
        return QStringLiteral("its %1 is a link or not a folder").arg(packetFolderName);
    case LocationState::present:
        break;
    }
    return std::nullopt;
}

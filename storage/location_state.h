#pragma once

// Whether a location can take packets now, looked at on the real file system.
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

enum class LocationState {
    present, // a folder, or the user's documents or downloads folder that a write may create
    absent,  // not connected: gone, or a removable-media folder with no medium mounted on it
    unsafe,  // its packet folder is a link or not a folder: never read as copies, never written
};

// The folders under which removable media are mounted: /media/$USER, /run/media/$USER, /Volumes.
QStringList defaultMountRoots();
// True when `folder` is on another device than the folder that holds it.
bool isMountPoint(const QString& folder);

// What tells a location on an unplugged medium from a folder: both are plain folders once the
// medium is gone, and a write into the folder would land on the internal disk.
struct LocationRules {
    QStringList mountRoots = defaultMountRoots();
    std::function<bool(const QString& folder)> isMountPoint = ::isMountPoint;
};

// The folder right below a mount root that holds `location` (the medium's mount point);
// nothing for a location under no root, or a root itself.
std::optional<QString> mediumFolderOf(const QString& location, const QStringList& mountRoots);
// The user's documents and downloads folders: the only locations a write may create.
bool isCreatableLocation(const QString& location);

LocationState locationState(const QString& location, const LocationRules& rules);
// Why a location is not written, in the words of a FileError; nothing when it is present.
std::optional<QString> unwritableReason(LocationState state);

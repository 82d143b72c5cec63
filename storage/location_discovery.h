#pragma once

#include "storage/storage_location.h"

#include <QFuture>

#include <chrono>
#include <functional>

class PreferenceStore;

// The location list and the selected indexes into it, in the order they were selected (the
// first one is where the import picker opens).
struct LocationSet {
    QList<StorageLocation> locations;
    QList<int> selection;

    // The selected locations' paths in selection order; indexes past the list are dropped.
    QStringList selectedPaths() const;
    bool containsPath(const QString& path) const;
};

// True when the folder lists at least one entry.
bool folderHasEntries(const QString& folder);
// The folders under which removable media are mounted: /media/$USER, /run/media/$USER, /Volumes.
QStringList defaultMountRoots();

struct DiscoveryOptions {
    QStringList mountRoots = defaultMountRoots();
    // A volume that has not listed its first entry within this limit is not offered.
    std::chrono::milliseconds probeLimit{2000};
    std::function<bool(const QString& folder)> volumeHasEntries = folderHasEntries;
};

// Documents, downloads, mounted volumes in listing order, then the custom folders, with the
// initial selection drawn from the stored one (or the first location when none is stored).
// The preferences are read at once on the calling thread; the folders are looked at on a worker,
// volumes probed in parallel under one deadline. The caller stores the result with
// saveLocationSelection, which drops stored paths that were not discovered.
QFuture<LocationSet> discoverLocations(const PreferenceStore& prefs, DiscoveryOptions options = {});

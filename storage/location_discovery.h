#pragma once

#include "storage/location_state.h"
#include "storage/storage_location.h"

#include <QFuture>
#include <QThreadPool>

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

struct DiscoveryOptions {
    QStringList mountRoots = defaultMountRoots();
    // A volume that has not listed its first entry within this limit is not offered (a selected
    // one is listed as not connected); an added folder not found within it is not connected.
    std::chrono::milliseconds probeLimit{2000};
    std::function<bool(const QString& folder)> volumeHasEntries = folderHasEntries;
    // A folder under a mount root with no medium mounted on it is not offered, or, when it is
    // selected or added, is not connected.
    std::function<bool(const QString& folder)> isMountPoint = ::isMountPoint;
};

// Documents, downloads, mounted volumes in listing order, the custom folders, then the selected
// paths none of those matched (an unplugged drive), with the initial selection drawn from the
// stored one (or the first location when none is stored). A selected location that did not
// answer, and a custom folder that is gone, are listed as not connected, and one whose packet
// folder is a link as unsafe; so saving the result
// with saveLocationSelection never drops a stored path. The preferences are read at once on the
// calling thread; the folders are looked at on a worker of `pool`, volumes and custom folders
// probed in parallel under one deadline.
QFuture<LocationSet> discoverLocations(const PreferenceStore& prefs, DiscoveryOptions options = {},
                                       QThreadPool* pool = QThreadPool::globalInstance());

#include "storage/location_discovery.h"

#include "i18n/translate.h"
#include "settings/preferences.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <future>
#include <memory>
#include <pwd.h>
#include <thread>
#include <unistd.h>

namespace {
using Clock = std::chrono::steady_clock;

QList<StorageLocation> defaultLocations(const QString& downloadsName) {
    QList<StorageLocation> locations;
    try {
        locations.append({QStringLiteral("Documents"), documentsFolder(), MediaType::internal});
    } catch (const LocationError&) {
    }
    const std::optional<QString> downloads = downloadsFolder();
    if (downloads && (locations.isEmpty() || locations.first().path != *downloads))
        locations.append({downloadsName, *downloads, MediaType::external});
    return locations;
}

// A hung mount (a dead network share, a failing stick) can block a listing forever. Each probe
// runs on a thread of its own that is left behind if it never answers, so it holds neither the
// caller nor a shared pool, and does not keep the process from exiting.
std::shared_future<bool> startProbe(const QString& folder,
                                    const std::function<bool(const QString&)>& probe) {
    auto answer = std::make_shared<std::promise<bool>>();
    std::shared_future<bool> result = answer->get_future().share();
    std::thread([answer, folder, probe] {
        bool hasEntries = false;
        try {
            hasEntries = probe(folder);
        } catch (...) {
        }
        answer->set_value(hasEntries);
    }).detach();
    return result;
}

QStringList volumeFolders(const QString& root, const QStringList& known) {
    QStringList folders;
    QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!known.contains(path))
            folders.append(path);
    }
    return folders;
}

QStringList volumeCandidates(const QStringList& known, const DiscoveryOptions& options) {
    QStringList candidates;
    for (const QString& root : options.mountRoots)
        if (QFileInfo(root).isDir())
            candidates += volumeFolders(root, known + candidates);
    return candidates;
}

QList<std::shared_future<bool>> startProbes(const QStringList& folders,
                                            const std::function<bool(const QString&)>& probe) {
    QList<std::shared_future<bool>> probes;
    for (const QString& folder : folders)
        probes.append(startProbe(folder, probe));
    return probes;
}

// A probe that has not answered by the deadline counts as a no.
bool answeredYes(const std::shared_future<bool>& probe, Clock::time_point deadline) {
    return probe.wait_until(deadline) == std::future_status::ready && probe.get();
}

bool isFolder(const QString& path) {
    return QFileInfo(path).isDir();
}

QList<int> initialSelection(const QList<StorageLocation>& locations, const QStringList& stored) {
    QList<int> selection;
    for (int i = 0; i < locations.size(); ++i)
        if (stored.contains(locations[i].path))
            selection.append(i);
    if (stored.isEmpty() && !locations.isEmpty())
        selection.append(0);
    return selection;
}

// What discovery needs from the preferences and the translation table, read on the caller's
// thread.
struct DiscoveryInputs {
    QStringList customPaths;
    QStringList storedSelection;
    QString downloadsName;
};

// A selected path that nothing answered for (an unplugged or slow drive) keeps its place, and
// so its tick, as a location that is not connected: only the user's untick drops it.
void keepAbsentSelections(LocationSet& set, const QStringList& storedSelection) {
    for (const QString& path : storedSelection)
        if (!set.containsPath(path))
            set.locations.append({folderNameOf(path), path, MediaType::external, false});
}

LocationSet discover(const DiscoveryInputs& inputs, const DiscoveryOptions& options) {
    LocationSet set;
    set.locations = defaultLocations(inputs.downloadsName);
    QStringList known;
    for (const StorageLocation& location : std::as_const(set.locations))
        known.append(location.path);

    // Volumes and added folders are probed together, under one deadline.
    const QStringList volumes = volumeCandidates(known, options);
    const auto volumeProbes = startProbes(volumes, options.volumeHasEntries);
    const auto customProbes = startProbes(inputs.customPaths, isFolder);
    const auto deadline = Clock::now() + options.probeLimit;
    for (qsizetype i = 0; i < volumes.size(); ++i)
        if (answeredYes(volumeProbes[i], deadline))
            set.locations.append({folderNameOf(volumes[i]), volumes[i], MediaType::external});
    for (qsizetype i = 0; i < inputs.customPaths.size(); ++i) {
        const QString& path = inputs.customPaths[i];
        if (!set.containsPath(path))
            set.locations.append({folderNameOf(path), path, MediaType::external,
                                  answeredYes(customProbes[i], deadline)});
    }
    keepAbsentSelections(set, inputs.storedSelection);
    set.selection = initialSelection(set.locations, inputs.storedSelection);
    return set;
}
} // namespace

QStringList LocationSet::selectedPaths() const {
    QStringList paths;
    for (int index : selection)
        if (index >= 0 && index < locations.size())
            paths.append(locations[index].path);
    return paths;
}

bool LocationSet::containsPath(const QString& path) const {
    return std::any_of(locations.begin(), locations.end(),
                       [&](const StorageLocation& location) { return location.path == path; });
}

bool folderHasEntries(const QString& folder) {
    return QDirIterator(folder,
                        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
        .hasNext();
}

QStringList defaultMountRoots() {
    const passwd* user = ::getpwuid(::getuid());
    QStringList roots;
    if (user)
        roots << QStringLiteral("/media/") + QString::fromLocal8Bit(user->pw_name)
              << QStringLiteral("/run/media/") + QString::fromLocal8Bit(user->pw_name);
    roots << QStringLiteral("/Volumes");
    return roots;
}

QFuture<LocationSet> discoverLocations(const PreferenceStore& prefs, DiscoveryOptions options,
                                       QThreadPool* pool) {
    DiscoveryInputs inputs{readPref(prefs, prefs::storageCustomPaths),
                           readPref(prefs, prefs::storageSelectedPaths),
                           translate(QStringLiteral("storage_downloads"))};
    return QtConcurrent::run(pool, [inputs = std::move(inputs), options = std::move(options)] {
        return discover(inputs, options);
    });
}

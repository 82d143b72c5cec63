/*
 * Builds the list of folders that can hold packets and decides which of them start out selected.
 * discoverLocations copies what it needs from the preferences on the calling thread and hands the
 * copy to discover on a pool worker. There, mounted volumes and custom folders are probed on
 * threads of their own, and the answers are gathered in list order against one shared deadline, so
 * several slow folders cost one wait, not one each. The order of the steps matters: later ones
 * skip paths already listed, and the selection holds indexes into the list, so it is computed
 * after the last append.
 */
#include "storage/location_discovery.h"

#include "i18n/translate.h"
#include "settings/preferences.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <future>
#include <memory>
#include <thread>

namespace {
using Clock = std::chrono::steady_clock;

using Probe = std::function<LocationState(const QString& folder)>;

// An unsafe location still counts as connected: absent gives the flags false and false, unsafe
// true and true, present true and false.
StorageLocation locationIn(LocationState state, const QString& name, const QString& path,
                           MediaType kind = MediaType::external) {
    return {name, path, kind, state != LocationState::absent, state == LocationState::unsafe};
}

QList<StorageLocation> defaultLocations(const QString& downloadsName, const LocationRules& rules) {
    QList<StorageLocation> locations;
    try {
        const QString documents = documentsFolder();
        locations.append(locationIn(locationState(documents, rules), QStringLiteral("Documents"),
                                    documents, MediaType::internal));
    } catch (const LocationError&) {
    }
    const std::optional<QString> downloads = downloadsFolder();
    // The list is empty here when documentsFolder threw, so that is tested before first() is
    // called. Downloads at the same path as documents is not listed twice.
    if (downloads && (locations.isEmpty() || locations.first().path != *downloads))
        locations.append(locationIn(locationState(*downloads, rules), downloadsName, *downloads));
    return locations;
}

// A hung mount (a dead network share, a failing stick) can block a listing forever. Each probe
// runs on a thread of its own that is left behind if it never answers, so it holds neither the
// caller nor a shared pool, and does not keep the process from exiting.
std::shared_future<LocationState> startProbe(const QString& folder, const Probe& probe) {
    // The thread shares ownership of the promise and copies the folder and the probe, because it
    // may still be running after the caller has stopped waiting and returned.
    auto answer = std::make_shared<std::promise<LocationState>>();
    std::shared_future<LocationState> result = answer->get_future().share();
    std::thread([answer, folder, probe] {
        LocationState state = LocationState::absent;
        // An exception that left the thread function would end the process, so a probe that throws
        // answers absent.
        try {
            state = probe(folder);
        } catch (...) {
        }
        answer->set_value(state);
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
    // The candidates found so far count as known, so a folder reached through two roots is probed
    // and offered once.
    for (const QString& root : options.mountRoots)
        if (QFileInfo(root).isDir())
            candidates += volumeFolders(root, known + candidates);
    return candidates;
}

QList<std::shared_future<LocationState>> startProbes(const QStringList& folders,
                                                     const Probe& probe) {
    QList<std::shared_future<LocationState>> probes;
    for (const QString& folder : folders)
        probes.append(startProbe(folder, probe));
    return probes;
}

// A probe that has not answered by the deadline counts as not connected.
LocationState answer(const std::shared_future<LocationState>& probe, Clock::time_point deadline) {
    // Once the deadline has passed, the wait returns at once, yet an answer that is already there
    // is still taken. With a limit of 2000 ms, three hung volumes hold the list up for about 2000
    // ms, not 6000.
    return probe.wait_until(deadline) == std::future_status::ready ? probe.get()
                                                                   : LocationState::absent;
}

QList<int> initialSelection(const QList<StorageLocation>& locations, const QStringList& stored) {
    QList<int> selection;
    for (int i = 0; i < locations.size(); ++i)
        if (stored.contains(locations[i].path))
            selection.append(i);
    // Only an empty stored selection falls back to the first location. When paths are stored,
    // keepAbsentSelections has already given each of them an entry, so the loop above finds them.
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
    const LocationRules rules{options.mountRoots, options.isMountPoint};
    LocationSet set;
    set.locations = defaultLocations(inputs.downloadsName, rules);
    QStringList known;
    for (const StorageLocation& location : std::as_const(set.locations))
        known.append(location.path);

    // Volumes and added folders are probed together, under one deadline.
    const QStringList volumes = volumeCandidates(known, options);
    // The rules and hasEntries are captured by value: a probe that misses the deadline outlives
    // this function and its locals. The result at index i belongs to volumes[i].
    const auto volumeProbes =
        startProbes(volumes, [rules, hasEntries = options.volumeHasEntries](const QString& f) {
            return hasEntries(f) ? locationState(f, rules) : LocationState::absent;
        });
    const auto customProbes = startProbes(
        inputs.customPaths, [rules](const QString& f) { return locationState(f, rules); });
    // The clock starts after both sets of probes are running, so the custom folders use the same
    // time as the volumes instead of waiting behind them.
    const auto deadline = Clock::now() + options.probeLimit;
    for (qsizetype i = 0; i < volumes.size(); ++i) {
        const LocationState state = answer(volumeProbes[i], deadline);
        if (state != LocationState::absent)
            set.locations.append(locationIn(state, folderNameOf(volumes[i]), volumes[i]));
    }
    // An absent custom folder stays in the list as not connected, while an absent volume is left
    // out above. The path check also skips a custom folder already offered as a volume, and a path
    // stored twice.
    for (qsizetype i = 0; i < inputs.customPaths.size(); ++i) {
        const QString& path = inputs.customPaths[i];
        if (!set.containsPath(path))
            set.locations.append(
                locationIn(answer(customProbes[i], deadline), folderNameOf(path), path));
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

// Paths are compared as exact strings, so two spellings of one folder, such as with and without a
// trailing slash, count as different.
bool LocationSet::containsPath(const QString& path) const {
    return std::any_of(locations.begin(), locations.end(),
                       [&](const StorageLocation& location) { return location.path == path; });
}

bool folderHasEntries(const QString& folder) {
    return QDirIterator(folder,
                        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
        .hasNext();
}

QFuture<LocationSet> discoverLocations(const PreferenceStore& prefs, DiscoveryOptions options,
                                       QThreadPool* pool) {
    // Everything taken from the preferences is copied before the task starts, so the worker never
    // touches the store.
    DiscoveryInputs inputs{readPref(prefs, prefs::storageCustomPaths),
                           readPref(prefs, prefs::storageSelectedPaths),
                           translate(QStringLiteral("storage_downloads"))};
    return QtConcurrent::run(pool, [inputs = std::move(inputs), options = std::move(options)] {
        return discover(inputs, options);
    });
}

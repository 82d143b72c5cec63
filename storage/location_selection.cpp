/*
 * Changes which storage locations are in use and keeps the stored preferences in step with the
 * in-memory set. A change goes into the set first, then the whole list of selected paths is
 * written again. The set refers to selected locations by index, while the preference holds paths.
 */
#include "storage/location_selection.h"

#include "i18n/translate.h"
#include "platform/pickers.h"
#include "settings/preferences.h"
#include "storage/packets_changed.h"

QStringList saveLocationSelection(PreferenceStore& prefs, const LocationSet& set) {
    const QStringList paths = set.selectedPaths();
    writePref(prefs, prefs::storageSelectedPaths, paths);
    return paths;
}

bool toggleLocation(PreferenceStore& prefs, LocationSet& set, int index) {
    // removeOne tells whether the index was there, so one call both deselects and decides. With
    // selection [0, 2], toggling 2 leaves [0] and gives false; toggling 1 gives [0, 2, 1] and
    // true.
    const bool selected = !set.selection.removeOne(index);
    if (selected)
        set.selection.append(index);
    saveLocationSelection(prefs, set);
    return selected;
}

int announcePacketFiles(const QString& locationPath, const FileLayer& files) {
    const int found = countPacketFiles(locationPath, files);
    if (found > 0)
        packetsChanged().increment();
    return found;
}

QString seedsFoundMessage(int count) {
    return translate(QStringLiteral("storage_seeds_found"),
                     {{QStringLiteral("n"), QString::number(count)}});
}

bool addCustomFolder(PreferenceStore& prefs, FolderPicker& picker, LocationSet& set) {
    const std::optional<QString> chosen =
        picker.pickFolder(translate(QStringLiteral("storage_add_folder_title")));
    if (!chosen || set.containsPath(*chosen))
        return false;
    QStringList custom = readPref(prefs, prefs::storageCustomPaths);
    // The stored list can hold the path although the set does not; it is then not stored twice.
    if (!custom.contains(*chosen)) {
        custom.append(*chosen);
        writePref(prefs, prefs::storageCustomPaths, custom);
    }
    set.locations.append({folderNameOf(*chosen), *chosen, MediaType::external});
    // The index of the location just appended, so the append has to come first.
    set.selection.append(static_cast<int>(set.locations.size() - 1));
    saveLocationSelection(prefs, set);
    return true;
}

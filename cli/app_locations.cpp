/*
 * Picks the folders a command works on: those given win, and the preference file is opened only
 * when there are none.
 */
#include "cli/app_locations.h"

#include "cli/console.h"
#include "platform/linux/json_preference_store.h"
#include "storage/storage_location.h"

QStringList foldersOrAppSelection(const QStringList& given) {
    if (!given.isEmpty())
        return given;
    const JsonPreferenceStore prefs(JsonPreferenceStore::defaultFilePath(),
                                    JsonPreferenceStore::Access::readOnly);
    // The warning does not stop the command; the selection is still taken from prefs.
    if (!prefs.damagedFile().isEmpty())
        writeErr(QStringLiteral("warning: the app's preference file %1 is damaged; using the "
                                "default locations\n")
                     .arg(prefs.damagedFile()));
    return selectedLocationPaths(prefs);
}

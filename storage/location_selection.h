#pragma once

#include "storage/location_discovery.h"

class FolderPicker;
class PreferenceStore;

// Stores the selected paths in selection order (an empty selection as an empty list) and
// returns them. Throws StoreError when the preference cannot be written. The caller reloads its
// packets afterwards; the packet change counter is left alone.
QStringList saveLocationSelection(PreferenceStore& prefs, const LocationSet& set);

// Selects or deselects one location and stores the selection; true when it is now selected.
// Deselecting is the only way a path leaves the stored selection.
bool toggleLocation(PreferenceStore& prefs, LocationSet& set, int index);
// Counts the packet files of a location just selected; when it holds any, bumps packetsChanged
// so that other screens reload. It only reads the folder, so a worker runs it.
int announcePacketFiles(const QString& locationPath, const FileLayer& files = diskFiles());
// "{n} seed(s) found", shown after selecting a location that holds packets.
QString seedsFoundMessage(int count);

// Asks for a folder and adds it to the custom folders, the list and the selection. False when
// the user cancelled or the folder is listed already (then nothing changes).
bool addCustomFolder(PreferenceStore& prefs, FolderPicker& picker, LocationSet& set);

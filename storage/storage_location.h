#pragma once

#include "storage/file_layer.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

class PreferenceStore;

// The documents folder draws with its own icon and accent; every other location is external.
enum class MediaType { internal, external };

// One entry of the location list; rebuilt by discovery, never stored as such.
struct StorageLocation {
    QString name;
    QString path; // compared as an exact string everywhere, never normalised
    MediaType kind = MediaType::external;
    // False for a selected drive that did not answer (unplugged, or too slow to list) and for
    // an added folder that is gone: listed all the same, so that its tick is not lost.
    bool connected = true;
    // Its packet folder is a link or not a folder (LocationState::unsafe): never written.
    bool unsafe = false;

    bool operator==(const StorageLocation&) const = default;
};

// The folder lookups failed where a location was required.
class LocationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Packets live in this hidden sub-folder of every location; nothing is written beside it.
inline constexpr QLatin1String packetFolderName(".quillmark");
QString packetFolderOf(const QString& locationPath);
// "seed_*.json": the files the scans read as packets.
bool isPacketFileName(const QString& name);

// Throws LocationError when the platform knows no documents folder.
QString documentsFolder();
std::optional<QString> downloadsFolder();
// Documents, then downloads; a failing lookup is left out, so the result may be empty.
QStringList defaultFolders();

// The stored selection exactly as stored (empty when missing).
QStringList storedSelectionPaths(const PreferenceStore& prefs);
// The stored selection, or the documents folder when none is stored; never empty.
// Throws LocationError as documentsFolder() does.
QStringList selectedLocationPaths(const PreferenceStore& prefs);
// Where packets are read and deleted: the selection, then the default folders not in it.
QStringList packetSearchPaths(const PreferenceStore& prefs);

// Number of "seed_*.json" files in the location's packet folder; 0 when it does not exist.
int countPacketFiles(const QString& locationPath, const FileLayer& files = diskFiles());

// The name of a location made from a path: its last "/" component, or the whole path when that
// component is empty.
QString folderNameOf(const QString& path);
// The short name under which lists of packets show a location path.
QString locationDisplayName(const QString& path);
// The short names of the locations, joined by ", ", as messages name them.
QString locationNames(const QStringList& paths);
// "Not saved to: …" for an import or an export that missed these locations, translated.
QString missedLocationsNote(const QStringList& paths);

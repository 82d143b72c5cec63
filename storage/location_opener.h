#pragma once

#include <QString>

class Clipboard;
class FolderOpener;

struct OpenFolderResult {
    QString target; // the packet folder when it exists, else the location itself
    bool opened = false;
};

// Shows the location in the file manager. When the file manager cannot be started the target
// path goes to the clipboard instead; the result says which happened.
OpenFolderResult openLocationFolder(const QString& path, FolderOpener& opener,
                                    Clipboard& clipboard);
// "Path copied : <path>", shown when the folder could not be opened.
QString pathCopiedMessage(const QString& target);

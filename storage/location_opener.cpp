/*
 * Opens a location's folder through the given opener and falls back to putting its path on the
 * clipboard.
 */
#include "storage/location_opener.h"

#include "i18n/translate.h"
#include "platform/clipboard.h"
#include "platform/openers.h"
#include "storage/storage_location.h"

#include <QFileInfo>

OpenFolderResult openLocationFolder(const QString& path, FolderOpener& opener,
                                    Clipboard& clipboard) {
    const QString packetFolder = packetFolderOf(path);
    OpenFolderResult result;
    // The packet folder may not exist yet; the location itself is the target then, and the
    // clipboard gets that same path.
    result.target = QFileInfo(packetFolder).isDir() ? packetFolder : path;
    result.opened = opener.openFolder(result.target);
    if (!result.opened)
        clipboard.writeText(result.target);
    return result;
}

QString pathCopiedMessage(const QString& target) {
    return translate(QStringLiteral("storage_path_copied")) + QStringLiteral(" : ") + target;
}

/*
 * Checks storage folders before use and supplies the words and fields from which packet listings
 * are built. The folder check only reports and counts; it neither changes the list nor stops the
 * caller. Scripts read the words and the field order, so a change to either changes the tool's
 * output format.
 */
#include "cli/packet_folders.h"

#include "cli/console.h"
#include "storage/storage_location.h"

#include <QFileInfo>

int warnAboutFolders(const QStringList& folders) {
    int unsafe = 0;
    for (const QString& folder : folders) {
        // One message at most per folder: the missing packet folder is looked for only when the
        // location is neither unsafe nor absent. The reason is dereferenced untested, so
        // unwritableReason has to give one for both of those states.
        const LocationState state = diskFiles().locationState(folder);
        if (state == LocationState::unsafe) {
            ++unsafe;
            writeErr(QStringLiteral("error: %1: %2; it is never read nor written\n")
                         .arg(displayText(folder), *unwritableReason(state)));
        } else if (state == LocationState::absent) {
            writeErr(QStringLiteral("warning: %1: %2\n")
                         .arg(displayText(folder), *unwritableReason(state)));
        } else if (!QFileInfo(packetFolderOf(folder)).isDir()) {
            writeErr(QStringLiteral("warning: %1 holds no %2 folder\n")
                         .arg(displayText(folder), packetFolderName));
        }
    }
    return unsafe;
}

// The switch has no default, so a compiler that warns about unhandled enumerators points out a
// state added later; until it gets a case, such a state would read "missing".
QString copyStateWord(CopyState state) {
    switch (state) {
    case CopyState::identical:
        return QStringLiteral("identical");
    case CopyState::different:
        return QStringLiteral("different");
    case CopyState::missing:
        break;
    }
    return QStringLiteral("missing");
}

bool inConflict(const SeedPacket& packet) {
    return !packet.conflictFiles.isEmpty();
}

QString conflictWord() {
    return QStringLiteral("conflict");
}

QString packetFields(const SeedPacket& packet, qsizetype folderCount) {
    return QStringLiteral("%1\t%2\t%3\t%4/%5")
        .arg(displayText(packet.createdUtc), displayText(packet.label), displayText(packet.id))
        .arg(packet.foundInPaths.size())
        .arg(folderCount);
}

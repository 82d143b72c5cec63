/*
 * Holds the wording shared by the commands that report on storage folders: warnings, state words
 * and the leading fields of a packet line.
 */
#include "cli/packet_folders.h"

#include "cli/console.h"
#include "storage/storage_location.h"

#include <QFileInfo>

void warnAboutFoldersWithoutPackets(const QStringList& folders) {
    for (const QString& folder : folders) {
        // A plain file of that name does not count as a packet folder and is warned about too.
        if (!QFileInfo(packetFolderOf(folder)).isDir())
            writeErr(QStringLiteral("warning: %1 holds no %2 folder\n")
                         .arg(displayText(folder), packetFolderName));
    }
}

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

// A packet with two found paths among three folders ends in "2/3". Callers append their own fields
// after a tab, so the text has no tab or line break at its end.
QString packetFields(const SeedPacket& packet, qsizetype folderCount) {
    return QStringLiteral("%1\t%2\t%3\t%4/%5")
        .arg(displayText(packet.createdUtc), displayText(packet.label), displayText(packet.id))
        .arg(packet.foundInPaths.size())
        .arg(folderCount);
}

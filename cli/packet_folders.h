#pragma once

#include "storage/copy_health.h"

#include <QStringList>

// A folder without packets is no error, but a mistyped path should not pass unnoticed: one
// warning on standard error for each folder that has no .quillmark folder.
void warnAboutFoldersWithoutPackets(const QStringList& folders);

// "identical", "different" or "missing": the words scripts read.
QString copyStateWord(CopyState state);

// True when another seed carries the packet's Id; "conflict" is the word scripts read.
bool inConflict(const SeedPacket& packet);
QString conflictWord();

// "created<TAB>label<TAB>id<TAB>found/folders", the fields every listing of packets starts with.
QString packetFields(const SeedPacket& packet, qsizetype folderCount);

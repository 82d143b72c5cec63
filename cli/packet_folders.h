#pragma once

#include "storage/copy_health.h"

#include <QStringList>

// A folder without packets is no error, but a mistyped path or an unplugged drive should not pass
// unnoticed: one warning on standard error for each folder that is not connected or has no
// .quillmark folder. A folder whose .quillmark is a link or not a folder is never read nor
// written: one error line each; returns how many.
int warnAboutFolders(const QStringList& folders);

// "identical", "different" or "missing": the words scripts read.
QString copyStateWord(CopyState state);

// True when another seed carries the packet's Id; "conflict" is the word scripts read.
bool inConflict(const SeedPacket& packet);
QString conflictWord();

// "created<TAB>label<TAB>id<TAB>found/folders", the fields every listing of packets starts with.
QString packetFields(const SeedPacket& packet, qsizetype folderCount);

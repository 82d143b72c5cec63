#pragma once

#include "storage/file_layer.h"
#include "vault/seed_packet.h"

#include <QList>
#include <QStringList>

// Every seed in the packet folders of `paths` once, in the order the search first meets it, with
// sourcePath (the path where it was first found), foundInPaths, differingInPaths, seedFiles and
// conflictFiles. Copies of one seed (same Id, same sealed content) are one entry; another seed
// under the same Id is an entry of its own. Damaged files and unreadable folders are passed
// over. The files are read and parsed on a thread pool of the scan's own, one thread a core, so
// `files` must allow concurrent reads; a file's bytes are dropped once it is parsed.
QList<SeedPacket> scanPacketFolders(const FileLayer& files, const QStringList& paths);

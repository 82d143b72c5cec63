#pragma once

// The temporary files that precede every replacement. Each writer names its own
// "<file name>.qm<writer's pid>-<6 random characters>.tmp", so that two writers of one file (a
// second instance, the command-line tool) never write, rename or remove each other's, and the
// sweep of stale ones never takes another program's file.
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <chrono>

// How much longer than its file's name a temporary name may be: ".qm", a pid of at most 7
// digits (Linux caps pids at 4194304), "-", 6 random characters, ".tmp".
inline constexpr qsizetype maxTemporaryNameGrowth = 21;

// A fresh name for a temporary file of this process beside the file `fileName`, with 6 random
// characters: the writer creates it exclusively and draws again when it is taken.
QString temporaryName(const QString& fileName);

// A temporary file of ours left in a folder is stale when its writer is not running here and it
// has not changed for this long. The pid alone protects a writer of this machine however long
// its batch takes; the age protects a writer whose pid means nothing here (another machine on a
// network folder, a sandbox with its own pids), whose writes each take well under a second.
inline constexpr std::chrono::minutes staleTemporaryAge{10};

// Removes the stale temporary files of the open folder (regular files only; other names are
// never touched). Failures are ignored: a leftover only holds space.
void removeStaleTemporaries(int folderFd, const QDateTime& now);
// The same for `folder`, which is not swept when it is a link: a packet folder that links
// elsewhere is not ours to clean.
void removeStaleTemporaries(const QString& folder, const QDateTime& now);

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

// The mkostemps template of a temporary file of this process beside `path`: its 6 "X" are
// followed by the ".tmp" suffix.
QByteArray temporaryTemplate(const QString& path);

// A temporary file of ours left in a folder is stale when its writer is not running here and it
// has not changed for this long. The pid alone protects a writer of this machine however long
// its batch takes; the age protects a writer whose pid means nothing here (another machine on a
// network folder, a sandbox with its own pids), whose writes each take well under a second.
inline constexpr std::chrono::minutes staleTemporaryAge{10};

// Removes the stale temporary files of `folder` (regular files only; other names are never
// touched). Failures are ignored: a leftover only holds space.
void removeStaleTemporaries(const QString& folder, const QDateTime& now);

#pragma once

#include "storage/location_state.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

// A file operation that failed; the message is the system's description with the path.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A packet is under a few KB; nothing larger in a packet folder is read as one.
inline constexpr qint64 maxPacketFileBytes = 1024 * 1024;
// Room for a backup of 100 000 packets (an indented one takes about 500 bytes a packet).
inline constexpr qint64 maxImportFileBytes = 64 * 1024 * 1024;

// One file of a batch of writes.
struct FileWrite {
    QString path;
    QByteArray bytes;
};

// What a batch of writes in groups did. The groups before `written` are on disk, each with at least
// one of its files; the others left nothing behind. `errors` holds, for each group tried and
// each of its files, why that file was not written.
struct GroupedWrites {
    qsizetype written = 0;
    QList<QList<std::optional<QString>>> errors;
};

// The file operations the packet store, the import and the backup export need. Behind an
// interface so that tests can make a write fail midway or report a full disk.
class FileLayer {
public:
    virtual ~FileLayer() = default;

    // Names of the regular files in `folder` (symbolic links followed, hidden ones included), in
    // the order the file system lists them. Empty when the folder is missing or unreadable, and
    // for a packet folder that is a link: its files are not copies on that location.
    virtual QStringList fileNames(const QString& folder) const = 0;
    // True when anything, even a dangling link, is at `path`.
    virtual bool exists(const QString& path) const = 0;
    // The whole content of what is a regular file once links are followed, without waiting on
    // a device or a pipe. Throws FileError for anything else, or past `maxBytes`. Safe to call
    // from several threads at once: the packet scan reads on every core.
    virtual QByteArray read(const QString& path, qint64 maxBytes) const = 0;
    // Replaces `path` without ever leaving it half-written: writes a temporary file of this
    // writer alone beside it (temporary_files.h; never through a link planted there), flushes it
    // to disk and renames it over `path`, every step relative to the folder opened once. The
    // folder must exist, except a packet folder, which is created (0700) inside a location that
    // is present; a packet folder that is a link, or a location that is not present
    // (locationState), is refused. The new file is 0600, or stricter when the file it replaces
    // was. A failure removes its temporary file. Two writers of one path at once each publish a
    // whole file. Throws FileError.
    virtual void writeAtomically(const QString& path, const QByteArray& bytes) = 0;
    // writeAtomically for many files, with the same guarantees for each one, but a single flush
    // of the disk for all of them: every temporary file is written, the file systems are flushed
    // once, then the temporary files are renamed and each folder is flushed once. Groups are
    // kept in order: the first group none of whose files could be written ends the batch, and
    // neither it nor a later group leaves a file behind. No two files may share a path.
    virtual GroupedWrites writeGroupsAtomically(const QList<QList<FileWrite>>& groups) = 0;
    // Throws FileError.
    virtual void remove(const QString& path) = 0;
    // Removes the temporary files that killed writers left in `folder` (removeStaleTemporaries);
    // the writes do it in the folders they write. Const: it removes only files that no writer
    // will use again, so a reader may call it.
    virtual void sweepTemporaries(const QString& /*folder*/) const {}
    // Whether `location` can take packets now; the writes refuse the ones that cannot.
    virtual LocationState locationState(const QString& location) const = 0;
};

// The real file system; it keeps nothing but its rules, so one instance serves every thread.
class DiskFileLayer : public FileLayer {
public:
    explicit DiskFileLayer(LocationRules rules = {})
        : rules_(std::move(rules)) {}

    QStringList fileNames(const QString& folder) const override;
    bool exists(const QString& path) const override;
    QByteArray read(const QString& path, qint64 maxBytes) const override;
    void writeAtomically(const QString& path, const QByteArray& bytes) override;
    GroupedWrites writeGroupsAtomically(const QList<QList<FileWrite>>& groups) override;
    void remove(const QString& path) override;
    void sweepTemporaries(const QString& folder) const override;
    LocationState locationState(const QString& location) const override;

private:
    LocationRules rules_;
};

FileLayer& diskFiles();

// The end of the name of every temporary file that precedes a replacement.
inline constexpr QLatin1String temporarySuffix(".tmp");

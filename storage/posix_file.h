#pragma once

// The POSIX steps that the disk file layer's writes share. Every failure throws FileError.
#include "storage/file_layer.h"

#include <sys/types.h>

struct LocationRules;

namespace posix_file {

[[noreturn]] void fail(const QString& what, const QString& path, const QString& reason);
// errno, described.
QString systemError();
QByteArray encoded(const QString& path);

// Closes on every way out, so that a failure never leaks a descriptor.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : fd_(fd) {}
    ~Descriptor();
    Descriptor(Descriptor&& other) noexcept
        : fd_(other.fd_) {
        other.fd_ = -1;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    // The close result is part of a write: some file systems report a failed write only here.
    int release();

private:
    int fd_;
};

// Opens `folder` for the writes into it, which all go relative to the descriptor. A packet
// folder is opened without following a link, and created (0700) when its location exists. No
// other folder is ever created, except the user's documents or downloads folder when missing
// (a fresh profile): a missing location is most often an unplugged drive, whose mount point
// would take the file on the internal disk. Throws FileError naming the location it refuses.
Descriptor openTargetFolder(const QString& folder, const LocationRules& rules);
// Makes renames in the folder durable. Some file systems refuse fsync on a folder; the data is
// already on disk by then, so that refusal is not a failed write.
void syncFolder(int folderFd);
// A replacement never loosens what the owner set on the file it replaces.
mode_t modeReplacing(int folderFd, const QString& fileName);

// A file of a folder opened by openTargetFolder; `folder` only names it in messages.
struct FolderFile {
    int folderFd;
    QString folder;
    QString name;

    QString path() const { return folder + QLatin1Char('/') + name; }
};

enum class Flush { now, byCaller };
// Writes `bytes` into a new temporary file beside `target`, under a name of this writer alone
// (temporary_files.h), and returns that name. It is created exclusively, so a link planted
// there is never followed. A failure removes it. With Flush::byCaller the caller flushes the
// disk before any rename.
QString writeTemporary(const FolderFile& target, const QByteArray& bytes, mode_t mode, Flush flush);
// Renames our temporary file over `target`; a failure removes the temporary file.
void replaceWith(const QString& temporary, const FolderFile& target);

} // namespace posix_file

#pragma once

// The POSIX steps that the disk file layer's writes share. Every failure throws FileError.
#include "storage/file_layer.h"

#include <sys/types.h>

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
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    // The close result is part of a write: some file systems report a failed write only here.
    int release();

private:
    int fd_;
};

// Creates the missing folders of `folder` one by one, so that only those get the private mode;
// folders that exist keep theirs.
void createFolders(const QString& folder);
// Makes renames in the folder durable. Some file systems refuse fsync on a folder; the data is
// already on disk by then, so that refusal is not a failed write.
void syncFolder(int folderFd);
void syncFolder(const QString& folder);
// A replacement never loosens what the owner set on the file it replaces.
mode_t modeReplacing(const QString& path);

enum class Flush { now, byCaller };
// Writes `bytes` into a new temporary file beside `path`, under a name of this writer alone
// (temporary_files.h), and returns that name. It is created exclusively, so a link planted
// there is never followed. A failure removes it. With Flush::byCaller the caller flushes the
// disk before any rename.
QString writeTemporary(const QString& path, const QByteArray& bytes, mode_t mode, Flush flush);
// Renames our temporary file over `path`; a failure removes the temporary file.
void replaceWith(const QString& temporary, const QString& path);

} // namespace posix_file

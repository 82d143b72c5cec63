/*
 * Writes a file in two steps, so that a reader meets the old content or the new but never a mix:
 * the bytes go into a temporary file in the target folder, which a rename then puts over the
 * target name. openTargetFolder comes first and yields the descriptor for all later steps, so they
 * stay in that one folder even if its path is swapped meanwhile. modeReplacing has to run before
 * the rename, while the old file's mode can still be read. Errors leave as FileError, except in
 * syncFolder and modeReplacing, which report none.
 */
#include "storage/posix_file.h"

#include "storage/file_name_bytes.h"
#include "storage/location_state.h"
#include "storage/storage_location.h"
#include "storage/temporary_files.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace posix_file {
namespace {
// Packets, backups and sheets are for their owner alone, as ssh-keygen and gpg keep theirs.
constexpr mode_t privateFileMode = 0600;
// A folder needs the execute bit as well, or its owner could not reach the files inside.
constexpr mode_t privateFolderMode = 0700;
// Tries at a random name before giving up: each one collides with odds of one in 56 billion.
constexpr int temporaryNameTries = 100;

// write may accept fewer bytes than offered: if 4,096 of 10,000 go first, the next call offers the
// other 5,904. Empty input makes no call and leaves the file empty.
void writeAll(int fd, const QByteArray& bytes, const QString& path) {
    const char* next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        // Zero counts as a failure too, since retrying without progress could loop forever.
        if (written <= 0)
            fail(QStringLiteral("Cannot write"), path, systemError());
        next += written;
        left -= written;
    }
}

// The missing folders of `folder`, one by one, so that only those get the private mode.
void createFolders(const QString& folder) {
    const QFileInfo info(folder);
    if (info.exists() || folder.isEmpty())
        return;
    // Parents come first: for /home/a/x/y with only /home/a present, x is made and then y.
    createFolders(info.path());
    if (::mkdir(encoded(folder).constData(), privateFolderMode) != 0 && errno != EEXIST)
        fail(QStringLiteral("Cannot create folder"), folder, systemError());
}

Descriptor openFolder(const QString& folder) {
    // A link to a folder is followed here; only the packet folder itself is opened with
    // O_NOFOLLOW.
    Descriptor fd(::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.isOpen())
        fail(QStringLiteral("Cannot write into"), folder, systemError());
    return fd;
}

Descriptor openPacketFolder(const QString& location, const LocationRules& rules) {
    const LocationState state = locationState(location, rules);
    if (const std::optional<QString> reason = unwritableReason(state))
        fail(QStringLiteral("Cannot write into"), location, *reason);
    // Comes after the state check, so that a refused location gets no folder.
    if (isCreatableLocation(location))
        createFolders(location);
    // The packet folder is made and opened relative to this descriptor, so both steps act in the
    // same location.
    const Descriptor locationFd = openFolder(location);
    const QByteArray name = encoded(packetFolderName);
    if (::mkdirat(locationFd.get(), name.constData(), privateFolderMode) != 0 && errno != EEXIST)
        fail(QStringLiteral("Cannot create folder"), packetFolderOf(location), systemError());
    Descriptor fd(::openat(locationFd.get(), name.constData(),
                           O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.isOpen())
        return fd;
    // Made a link or a file since it was looked at.
    if (errno == ELOOP || errno == ENOTDIR)
        fail(QStringLiteral("Cannot write into"), location,
             *unwritableReason(LocationState::unsafe));
    fail(QStringLiteral("Cannot write into"), packetFolderOf(location), systemError());
}
} // namespace

void fail(const QString& what, const QString& path, const QString& reason) {
    // The three-argument arg fills all markers in one pass, so a path that contains "%3" is kept
    // literally.
    throw FileError(QStringLiteral("%1 %2: %3").arg(what, path, reason).toStdString());
}

QString systemError() {
    return qt_error_string(errno);
}

QByteArray encoded(const QString& path) {
    return fileNameBytes(path);
}

Descriptor::~Descriptor() {
    if (fd_ >= 0)
        ::close(fd_);
}

int Descriptor::release() {
    const int result = ::close(fd_);
    // Cleared even when close failed: the number may belong to another file by then, and the
    // destructor must not close it.
    fd_ = -1;
    return result;
}

Descriptor openTargetFolder(const QString& folder, const LocationRules& rules) {
    const QFileInfo info(folder);
    // The last component alone decides, so the path must come without a trailing slash, which
    // would leave that component empty.
    if (info.fileName() == packetFolderName)
        return openPacketFolder(info.path(), rules);
    return openFolder(folder);
}

void syncFolder(int folderFd) {
    ::fsync(folderFd);
}

mode_t modeReplacing(int folderFd, const QString& fileName) {
    struct stat old {};
    if (::fstatat(folderFd, encoded(fileName).constData(), &old, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(old.st_mode))
        return privateFileMode;
    // Only the owner's read and write bits survive: 0644 becomes 0600, while 0400 stays 0400.
    return old.st_mode & privateFileMode;
}

QString writeTemporary(const FolderFile& target, const QByteArray& bytes, mode_t mode,
                       Flush flush) {
    QString temporary;
    int created = -1;
    for (int attempt = 0; created < 0 && attempt < temporaryNameTries; ++attempt) {
        temporary = temporaryName(target.name);
        created = ::openat(target.folderFd, encoded(temporary).constData(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, privateFileMode);
        // A taken name is worth another try; other errors do not depend on the random part.
        if (created < 0 && errno != EEXIST)
            break;
    }
    Descriptor fd(created);
    const FolderFile file{target.folderFd, target.folder, temporary};
    if (!fd.isOpen())
        fail(QStringLiteral("Cannot create"), file.path(), systemError());
    try {
        // Created 0600 whatever the umask; a stricter mode of the file replaced is kept.
        if (::fchmod(fd.get(), mode) != 0)
            fail(QStringLiteral("Cannot set the mode of"), file.path(), systemError());
        writeAll(fd.get(), bytes, file.path());
        // The data must be on disk before the rename, or a power cut could leave the target name
        // on an incomplete file.
        if (flush == Flush::now && ::fsync(fd.get()) != 0)
            fail(QStringLiteral("Cannot flush"), file.path(), systemError());
        if (fd.release() != 0)
            fail(QStringLiteral("Cannot close"), file.path(), systemError());
    } catch (const FileError&) {
        // A half-written copy would only hold space on a disk that is likely full already.
        ::unlinkat(target.folderFd, encoded(temporary).constData(), 0);
        throw;
    }
    // From here the caller owns the temporary file; replaceWith either renames or removes it.
    return temporary;
}

void replaceWith(const QString& temporary, const FolderFile& target) {
    const QByteArray from = encoded(temporary);
    // A rename acts on the name itself, so a link at the target is replaced, not followed.
    if (::renameat(target.folderFd, from.constData(), target.folderFd,
                   encoded(target.name).constData()) == 0)
        return;
    // Read before unlinkat, which may overwrite errno.
    const QString reason = systemError();
    ::unlinkat(target.folderFd, from.constData(), 0);
    fail(QStringLiteral("Cannot replace"), target.path(), reason);
}

} // namespace posix_file

/*
 * Implements the file operations on the real disk with POSIX calls and Qt. Reads check the opened
 * descriptor before taking any content. Writes open the target folder once, prepare a temporary
 * file in it, rename that over the target and then sync the folder.
 */
#include "storage/file_layer.h"

#include "storage/posix_file.h"
#include "storage/storage_location.h"
#include "storage/temporary_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace posix_file;

namespace {
QByteArray readAtMost(int fd, qint64 maxBytes, const QString& path) {
    QByteArray bytes;
    char chunk[64 * 1024];
    while (true) {
        const ssize_t count = ::read(fd, chunk, sizeof chunk);
        // A signal can interrupt read before any data arrives; that is no error, so the read is
        // tried again.
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            fail(QStringLiteral("Cannot read"), path, systemError());
        if (count == 0)
            return bytes;
        // Checked before appending, since a file can grow after its size was taken. With a limit
        // of 100000, a second full chunk would make 131072 bytes and throws.
        if (bytes.size() + count > maxBytes)
            fail(QStringLiteral("Cannot read"), path,
                 QStringLiteral("larger than %1 bytes").arg(maxBytes));
        bytes.append(chunk, count);
    }
}
} // namespace

QStringList DiskFileLayer::fileNames(const QString& folder) const {
    QStringList names;
    // cleanPath drops a trailing slash, which would otherwise leave fileName empty and let a
    // linked packet folder through.
    const QFileInfo info(QDir::cleanPath(folder));
    if (info.fileName() == packetFolderName && info.isSymLink())
        return names;
    QDirIterator it(folder, QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        it.next();
        names.append(it.fileName());
    }
    return names;
}

bool DiskFileLayer::exists(const QString& path) const {
    struct stat info {};
    // lstat does not follow links, so a dangling one still counts as existing.
    return ::lstat(encoded(path).constData(), &info) == 0;
}

// Links are followed, but a device, a pipe or a socket behind one is refused before a byte is
// read: /dev/zero never ends and a pipe without a writer blocks for good.
QByteArray DiskFileLayer::read(const QString& path, qint64 maxBytes) const {
    const Descriptor fd(::open(encoded(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.isOpen())
        fail(QStringLiteral("Cannot open"), path, systemError());
    struct stat info {};
    // Examines the open descriptor rather than the path, so the file checked is the file read.
    if (::fstat(fd.get(), &info) != 0)
        fail(QStringLiteral("Cannot read"), path, systemError());
    if (!S_ISREG(info.st_mode))
        fail(QStringLiteral("Cannot read"), path, QStringLiteral("not a regular file"));
    if (info.st_size > maxBytes)
        fail(QStringLiteral("Cannot read"), path,
             QStringLiteral("larger than %1 bytes").arg(maxBytes));
    return readAtMost(fd.get(), maxBytes, path);
}

void DiskFileLayer::writeAtomically(const QString& path, const QByteArray& bytes) {
    const QFileInfo info(path);
    const Descriptor folder = openTargetFolder(info.path(), rules_);
    removeStaleTemporaries(folder.get(), QDateTime::currentDateTimeUtc());
    const FolderFile target{folder.get(), info.path(), info.fileName()};
    // The temporary file is complete and flushed before the rename, so a crash leaves the old
    // content or the new at the path.
    replaceWith(writeTemporary(target, bytes, modeReplacing(folder.get(), target.name), Flush::now),
                target);
    // The rename changes the folder itself, so it needs its own sync to survive a power loss.
    syncFolder(folder.get());
}

void DiskFileLayer::sweepTemporaries(const QString& folder) const {
    removeStaleTemporaries(folder, QDateTime::currentDateTimeUtc());
}

LocationState DiskFileLayer::locationState(const QString& location) const {
    return ::locationState(location, rules_);
}

void DiskFileLayer::remove(const QString& path) {
    QFile file(path);
    if (!file.remove())
        fail(QStringLiteral("Cannot delete"), path, file.errorString());
}

FileLayer& diskFiles() {
    static DiskFileLayer layer;
    return layer;
}

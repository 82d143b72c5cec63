#include "storage/posix_file.h"

#include "storage/file_name_bytes.h"
#include "storage/temporary_files.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace posix_file {
namespace {
// Packets, backups and sheets are for their owner alone, as ssh-keygen and gpg keep theirs.
constexpr mode_t privateFileMode = 0600;
constexpr mode_t privateFolderMode = 0700;

void writeAll(int fd, const QByteArray& bytes, const QString& path) {
    const char* next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            fail(QStringLiteral("Cannot write"), path, systemError());
        next += written;
        left -= written;
    }
}
} // namespace

void fail(const QString& what, const QString& path, const QString& reason) {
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
    fd_ = -1;
    return result;
}

void createFolders(const QString& folder) {
    const QFileInfo info(folder);
    if (info.exists() || folder.isEmpty())
        return;
    createFolders(info.path());
    if (::mkdir(encoded(folder).constData(), privateFolderMode) != 0 && errno != EEXIST)
        fail(QStringLiteral("Cannot create folder"), folder, systemError());
}

void syncFolder(int folderFd) {
    ::fsync(folderFd);
}

void syncFolder(const QString& folder) {
    const Descriptor fd(::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.isOpen())
        syncFolder(fd.get());
}

mode_t modeReplacing(const QString& path) {
    struct stat old {};
    if (::lstat(encoded(path).constData(), &old) != 0 || !S_ISREG(old.st_mode))
        return privateFileMode;
    return old.st_mode & privateFileMode;
}

QString writeTemporary(const QString& path, const QByteArray& bytes, mode_t mode, Flush flush) {
    QByteArray name = temporaryTemplate(path);
    Descriptor fd(::mkostemps(name.data(), static_cast<int>(temporarySuffix.size()), O_CLOEXEC));
    const QString temporary = QFile::decodeName(name);
    if (!fd.isOpen())
        fail(QStringLiteral("Cannot create"), temporary, systemError());
    try {
        // mkostemps creates 0600; a stricter mode of the file replaced is kept.
        if (mode != privateFileMode && ::fchmod(fd.get(), mode) != 0)
            fail(QStringLiteral("Cannot set the mode of"), temporary, systemError());
        writeAll(fd.get(), bytes, temporary);
        if (flush == Flush::now && ::fsync(fd.get()) != 0)
            fail(QStringLiteral("Cannot flush"), temporary, systemError());
        if (fd.release() != 0)
            fail(QStringLiteral("Cannot close"), temporary, systemError());
    } catch (const FileError&) {
        // A half-written copy would only hold space on a disk that is likely full already.
        ::unlink(name.constData());
        throw;
    }
    return temporary;
}

void replaceWith(const QString& temporary, const QString& path) {
    if (std::rename(encoded(temporary).constData(), encoded(path).constData()) == 0)
        return;
    const QString reason = systemError();
    ::unlink(encoded(temporary).constData());
    fail(QStringLiteral("Cannot replace"), path, reason);
}

} // namespace posix_file

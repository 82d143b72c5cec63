#include "storage/file_layer.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Packets, backups and sheets are for their owner alone, as ssh-keygen and gpg keep theirs.
constexpr mode_t privateFileMode = 0600;
constexpr mode_t privateFolderMode = 0700;

[[noreturn]] void fail(const QString& what, const QString& path, const QString& reason) {
    throw FileError(QStringLiteral("%1 %2: %3").arg(what, path, reason).toStdString());
}

QString systemError() {
    return qt_error_string(errno);
}

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

// Closes on every way out, so that a failure never leaks a descriptor.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    // The close result is part of a write: some file systems report a failed write only here.
    int release() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// Creates the missing folders of `folder` one by one, so that only those get the private mode;
// folders that exist keep theirs.
void createFolders(const QString& folder) {
    const QFileInfo info(folder);
    if (info.exists() || folder.isEmpty())
        return;
    createFolders(info.path());
    if (::mkdir(encoded(folder).constData(), privateFolderMode) != 0 && errno != EEXIST)
        fail(QStringLiteral("Cannot create folder"), folder, systemError());
}

// Makes the rename itself durable. Some file systems refuse fsync on a folder; the data is
// already on disk by then, so that refusal is not a failed write.
void syncFolder(const QString& folder) {
    const Descriptor fd(::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.isOpen())
        ::fsync(fd.get());
}

// A replacement never loosens what the owner set on the file it replaces.
mode_t modeReplacing(const QString& path) {
    struct stat old {};
    if (::lstat(encoded(path).constData(), &old) != 0 || !S_ISREG(old.st_mode))
        return privateFileMode;
    return old.st_mode & privateFileMode;
}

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

// A temporary file of ours left by an earlier crash is replaced; one created meanwhile, or a
// link planted under that name, makes the exclusive creation fail instead of being followed.
void writeTemporary(const QString& temporary, const QByteArray& bytes, mode_t mode) {
    ::unlink(encoded(temporary).constData());
    Descriptor fd(::open(encoded(temporary).constData(),
                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (!fd.isOpen())
        fail(QStringLiteral("Cannot create"), temporary, systemError());
    writeAll(fd.get(), bytes, temporary);
    if (::fsync(fd.get()) != 0)
        fail(QStringLiteral("Cannot flush"), temporary, systemError());
    if (fd.release() != 0)
        fail(QStringLiteral("Cannot close"), temporary, systemError());
}

QByteArray readAtMost(int fd, qint64 maxBytes, const QString& path) {
    QByteArray bytes;
    char chunk[64 * 1024];
    while (true) {
        const ssize_t count = ::read(fd, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            fail(QStringLiteral("Cannot read"), path, systemError());
        if (count == 0)
            return bytes;
        if (bytes.size() + count > maxBytes)
            fail(QStringLiteral("Cannot read"), path,
                 QStringLiteral("larger than %1 bytes").arg(maxBytes));
        bytes.append(chunk, count);
    }
}
} // namespace

QStringList DiskFileLayer::fileNames(const QString& folder) const {
    QStringList names;
    QDirIterator it(folder, QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        it.next();
        names.append(it.fileName());
    }
    return names;
}

bool DiskFileLayer::exists(const QString& path) const {
    struct stat info {};
    return ::lstat(encoded(path).constData(), &info) == 0;
}

// Links are followed, but a device, a pipe or a socket behind one is refused before a byte is
// read: /dev/zero never ends and a pipe without a writer blocks for good.
QByteArray DiskFileLayer::read(const QString& path, qint64 maxBytes) const {
    const Descriptor fd(::open(encoded(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.isOpen())
        fail(QStringLiteral("Cannot open"), path, systemError());
    struct stat info {};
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
    const QString folder = QFileInfo(path).path();
    createFolders(folder);
    const QString temporary = path + temporarySuffix;
    try {
        writeTemporary(temporary, bytes, modeReplacing(path));
        if (std::rename(encoded(temporary).constData(), encoded(path).constData()) != 0)
            fail(QStringLiteral("Cannot replace"), path, systemError());
    } catch (const FileError&) {
        // A half-written copy would only hold space on a disk that is likely full already.
        ::unlink(encoded(temporary).constData());
        throw;
    }
    syncFolder(folder);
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

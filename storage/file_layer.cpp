#include "storage/file_layer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {
[[noreturn]] void fail(const QString& what, const QString& path, const QString& reason) {
    throw FileError(QStringLiteral("%1 %2: %3").arg(what, path, reason).toStdString());
}

QString systemError() {
    return qt_error_string(errno);
}

// Makes the rename itself durable. Some file systems refuse fsync on a folder; the data is
// already on disk by then, so that refusal is not a failed write.
void syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

void writeFlushed(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        fail(QStringLiteral("Cannot create"), path, file.errorString());
    if (file.write(bytes) != bytes.size())
        fail(QStringLiteral("Cannot write"), path, file.errorString());
    if (::fsync(file.handle()) != 0)
        fail(QStringLiteral("Cannot flush"), path, systemError());
    file.close();
    if (file.error() != QFileDevice::NoError)
        fail(QStringLiteral("Cannot close"), path, file.errorString());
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

QByteArray DiskFileLayer::read(const QString& path) const {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("Cannot open"), path, file.errorString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        fail(QStringLiteral("Cannot read"), path, file.errorString());
    return bytes;
}

void DiskFileLayer::writeAtomically(const QString& path, const QByteArray& bytes) {
    const QString folder = QFileInfo(path).path();
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), error);
    if (error)
        fail(QStringLiteral("Cannot create folder"), folder,
             QString::fromStdString(error.message()));
    const QString temporary = path + temporarySuffix;
    try {
        writeFlushed(temporary, bytes);
        if (std::rename(QFile::encodeName(temporary).constData(),
                        QFile::encodeName(path).constData()) != 0)
            fail(QStringLiteral("Cannot replace"), path, systemError());
    } catch (const FileError&) {
        // A half-written copy would only hold space on a disk that is likely full already.
        QFile::remove(temporary);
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

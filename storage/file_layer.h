#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <stdexcept>

// A file operation that failed; the message is the system's description with the path.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file operations the packet store, the import and the backup export need. Behind an
// interface so that tests can make a write fail midway or report a full disk.
class FileLayer {
public:
    virtual ~FileLayer() = default;

    // Names of the regular files in `folder` (symbolic links followed, hidden ones included), in
    // the order the file system lists them. Empty when the folder is missing or unreadable.
    virtual QStringList fileNames(const QString& folder) const = 0;
    // Throws FileError.
    virtual QByteArray read(const QString& path) const = 0;
    // Replaces `path` without ever leaving it half-written: creates missing parent folders,
    // writes `path` + ".tmp", flushes it to disk and renames it over `path`. A temporary file
    // left by a failure stays behind. Throws FileError.
    virtual void writeAtomically(const QString& path, const QByteArray& bytes) = 0;
    // Throws FileError.
    virtual void remove(const QString& path) = 0;
};

// The real file system; stateless, so one instance serves every thread.
class DiskFileLayer : public FileLayer {
public:
    QStringList fileNames(const QString& folder) const override;
    QByteArray read(const QString& path) const override;
    void writeAtomically(const QString& path, const QByteArray& bytes) override;
    void remove(const QString& path) override;
};

FileLayer& diskFiles();

// The suffix of the temporary file that precedes every replacement.
inline constexpr QLatin1String temporarySuffix(".tmp");

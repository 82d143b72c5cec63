// DiskFileLayer::writeGroupsAtomically: the batch form of writeAtomically.
#include "storage/file_layer.h"

#include "storage/posix_file.h"
#include "storage/temporary_files.h"

#include <QFileInfo>

#include <cstdio>
#include <fcntl.h>
#include <map>
#include <memory>
#include <unistd.h>

using namespace posix_file;

namespace {
// A folder of the batch, opened before the first write into it: flushing its file system then
// reports every write error that happened there since.
struct BatchFolder {
    std::unique_ptr<Descriptor> fd; // not open when the folder cannot be read: files flush alone
    std::optional<QString> error;   // why the folder cannot take files
    bool renamedInto = false;
};

struct Staged {
    qsizetype group;
    qsizetype file;
    QString path;
    QString temporary; // ours alone: never another writer's file of the same path
    BatchFolder* folder;
    bool renamed = false;
};

class GroupedBatch {
public:
    explicit GroupedBatch(const QList<QList<FileWrite>>& groups)
        : groups_(groups) {}

    GroupedWrites run() {
        writeTemporaries();
        flushFileSystems();
        renameInOrder();
        removeLeftovers();
        for (auto& [name, folder] : folders_)
            if (folder.renamedInto && folder.fd->isOpen())
                syncFolder(folder.fd->get());
        result_.written = end_;
        result_.errors.resize(std::min(end_ + 1, groups_.size()));
        return std::move(result_);
    }

private:
    BatchFolder& folderOf(const QString& path) {
        const QString name = QFileInfo(path).path();
        const auto known = folders_.find(name);
        if (known != folders_.end())
            return known->second;
        BatchFolder& folder = folders_[name];
        try {
            createFolders(name);
            removeStaleTemporaries(name, QDateTime::currentDateTimeUtc());
        } catch (const FileError& error) {
            folder.error = QString::fromUtf8(error.what());
        }
        folder.fd = std::make_unique<Descriptor>(
            ::open(encoded(name).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        return folder;
    }

    std::optional<QString>& errorOf(const Staged& staged) {
        return result_.errors[staged.group][staged.file];
    }

    // Stops after the first group none of whose temporary files could be written.
    void writeTemporaries() {
        for (qsizetype g = 0; g < groups_.size(); ++g) {
            result_.errors.append(QList<std::optional<QString>>(groups_[g].size()));
            bool anyWritten = false;
            for (qsizetype f = 0; f < groups_[g].size(); ++f)
                anyWritten = writeTemporary(g, f) || anyWritten;
            if (!anyWritten) {
                end_ = g;
                return;
            }
        }
        end_ = groups_.size();
    }

    bool writeTemporary(qsizetype g, qsizetype f) {
        const FileWrite& write = groups_[g][f];
        try {
            BatchFolder& folder = folderOf(write.path);
            if (folder.error)
                throw FileError(folder.error->toStdString());
            const QString temporary =
                posix_file::writeTemporary(write.path, write.bytes, modeReplacing(write.path),
                                           folder.fd->isOpen() ? Flush::byCaller : Flush::now);
            staged_.append({g, f, write.path, temporary, &folder});
            return true;
        } catch (const FileError& error) {
            result_.errors[g][f] = QString::fromUtf8(error.what());
            return false;
        }
    }

    // One pass per folder instead of one fsync per file. A failed flush may have lost any
    // file of its file system, so none of the folder's files counts as written.
    void flushFileSystems() {
        for (auto& [name, folder] : folders_) {
            if (!folder.fd->isOpen() || ::syncfs(folder.fd->get()) == 0)
                continue;
            const QString error = QStringLiteral("Cannot flush %1: %2").arg(name, systemError());
            for (const Staged& staged : std::as_const(staged_))
                if (staged.folder == &folder)
                    errorOf(staged) = error;
        }
    }

    // Group by group; a group none of whose files could be renamed ends the batch there.
    void renameInOrder() {
        qsizetype next = 0;
        for (qsizetype g = 0; g < end_; ++g) {
            bool anyRenamed = false;
            for (; next < staged_.size() && staged_[next].group == g; ++next)
                anyRenamed = rename(staged_[next]) || anyRenamed;
            if (!anyRenamed) {
                end_ = g;
                return;
            }
        }
    }

    bool rename(Staged& staged) {
        if (errorOf(staged))
            return false;
        const QByteArray temporary = encoded(staged.temporary);
        if (std::rename(temporary.constData(), encoded(staged.path).constData()) != 0) {
            errorOf(staged) =
                QStringLiteral("Cannot replace %1: %2").arg(staged.path, systemError());
            return false;
        }
        staged.renamed = true;
        staged.folder->renamedInto = true;
        return true;
    }

    void removeLeftovers() {
        for (const Staged& staged : std::as_const(staged_))
            if (!staged.renamed)
                ::unlink(encoded(staged.temporary).constData());
    }

    const QList<QList<FileWrite>>& groups_;
    std::map<QString, BatchFolder> folders_;
    QList<Staged> staged_;
    qsizetype end_ = 0;
    GroupedWrites result_;
};
} // namespace

GroupedWrites DiskFileLayer::writeGroupsAtomically(const QList<QList<FileWrite>>& groups) {
    return GroupedBatch(groups).run();
}

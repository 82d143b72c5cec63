// DiskFileLayer::writeGroupsAtomically: the batch form of writeAtomically.
#include "storage/file_layer.h"

#include "storage/posix_file.h"
#include "storage/temporary_files.h"

#include <QFileInfo>

#include <fcntl.h>
#include <map>
#include <optional>
#include <unistd.h>

using namespace posix_file;

namespace {
// A folder of the batch, opened before the first write into it: flushing its file system then
// reports every write error that happened there since.
struct BatchFolder {
    QString name;
    std::optional<Descriptor> fd; // every write into the folder goes relative to it
    std::optional<QString> error; // why the folder cannot take files
    bool renamedInto = false;
};

struct Staged {
    qsizetype group;
    qsizetype file;
    FolderFile target;
    QString temporary; // ours alone: never another writer's file of the same path
    BatchFolder* folder;
    bool renamed = false;
};

class GroupedBatch {
public:
    GroupedBatch(const QList<QList<FileWrite>>& groups, const LocationRules& rules)
        : groups_(groups)
        , rules_(rules) {}

    GroupedWrites run() {
        writeTemporaries();
        flushFileSystems();
        renameInOrder();
        removeLeftovers();
        for (auto& [name, folder] : folders_)
            if (folder.renamedInto)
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
        folder.name = name;
        try {
            folder.fd.emplace(openTargetFolder(name, rules_));
            removeStaleTemporaries(folder.fd->get(), QDateTime::currentDateTimeUtc());
        } catch (const FileError& error) {
            folder.error = QString::fromUtf8(error.what());
        }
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
            const FolderFile target{folder.fd->get(), folder.name,
                                    QFileInfo(write.path).fileName()};
            const QString temporary = posix_file::writeTemporary(
                target, write.bytes, modeReplacing(target.folderFd, target.name), Flush::byCaller);
            staged_.append({g, f, target, temporary, &folder});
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
            if (!folder.fd || ::syncfs(folder.fd->get()) == 0)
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
        const int fd = staged.target.folderFd;
        if (::renameat(fd, encoded(staged.temporary).constData(), fd,
                       encoded(staged.target.name).constData()) != 0) {
            errorOf(staged) =
                QStringLiteral("Cannot replace %1: %2").arg(staged.target.path(), systemError());
            return false;
        }
        staged.renamed = true;
        staged.folder->renamedInto = true;
        return true;
    }

    void removeLeftovers() {
        for (const Staged& staged : std::as_const(staged_))
            if (!staged.renamed)
                ::unlinkat(staged.target.folderFd, encoded(staged.temporary).constData(), 0);
    }

    const QList<QList<FileWrite>>& groups_;
    const LocationRules& rules_;
    std::map<QString, BatchFolder> folders_;
    QList<Staged> staged_;
    qsizetype end_ = 0;
    GroupedWrites result_;
};
} // namespace

GroupedWrites DiskFileLayer::writeGroupsAtomically(const QList<QList<FileWrite>>& groups) {
    return GroupedBatch(groups, rules_).run();
}

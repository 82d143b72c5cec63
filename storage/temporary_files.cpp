/*
 * Gives temporary files names that tell who writes them, and removes the ones left behind.
 * temporaryName puts the process id into the name and temporaryWriter reads it back, so their two
 * patterns must change together. A file goes only when its name fits, no process runs under that
 * id, and it is a regular file older than staleTemporaryAge.
 */
#include "storage/temporary_files.h"

#include "storage/file_layer.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Signal 0 delivers nothing and only asks whether the process exists.
bool isRunningHere(qint64 pid) {
    // EPERM: it runs, under another user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// The pid written into a temporary file name of ours; nothing for any other name.
std::optional<qint64> temporaryWriter(const QString& fileName) {
    // "seed_a.json.qm4321-Ab3xY9.tmp" gives 4321. The pid has one to seven digits and no leading
    // zero, so it is never 0, which kill would take for the caller's own process group.
    static const QRegularExpression ours(
        QStringLiteral(R"(^.+\.qm([1-9][0-9]{0,6})-[A-Za-z0-9]{6}\.tmp$)"));
    const QRegularExpressionMatch match = ours.match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toLongLong();
}

bool unchangedSince(int folderFd, const char* name, qint64 limitSecs) {
    struct stat info {};
    // A failed lookup counts as changed, so the file stays.
    return ::fstatat(folderFd, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
           info.st_mtime < limitSecs;
}

// Collects the names before anything is unlinked, so that removals cannot disturb the listing. A
// failure gives an empty list, and nothing is removed.
QList<QByteArray> entryNames(int folderFd) {
    QList<QByteArray> names;
    // fdopendir takes the descriptor it is given; the caller keeps its own.
    const int listed = ::dup(folderFd);
    if (listed < 0)
        return names;
    DIR* dir = ::fdopendir(listed);
    if (!dir) {
        ::close(listed);
        return names;
    }
    while (const dirent* entry = ::readdir(dir))
        names.append(QByteArray(entry->d_name));
    ::closedir(dir);
    return names;
}
} // namespace

QString temporaryName(const QString& fileName) {
    static constexpr char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString random;
    // sizeof also counts the closing NUL; less one, the index stays within the 62 characters.
    for (int i = 0; i < 6; ++i)
        random.append(QLatin1Char(
            alphabet[QRandomGenerator::global()->bounded(static_cast<int>(sizeof alphabet - 1))]));
    return QStringLiteral("%1.qm%2-%3").arg(fileName).arg(::getpid()).arg(random) + temporarySuffix;
}

void removeStaleTemporaries(int folderFd, const QDateTime& now) {
    // With an age of 3,600 seconds and now at 10,000, only files last modified before 6,400
    // qualify.
    const qint64 limitSecs =
        now.toSecsSinceEpoch() - std::chrono::seconds(staleTemporaryAge).count();
    for (const QByteArray& name : entryNames(folderFd)) {
        const std::optional<qint64> writer = temporaryWriter(QFile::decodeName(name));
        if (!writer || isRunningHere(*writer))
            continue;
        if (unchangedSince(folderFd, name.constData(), limitSecs))
            ::unlinkat(folderFd, name.constData(), 0);
    }
}

void removeStaleTemporaries(const QString& folder, const QDateTime& now) {
    QString path = folder;
    // "link/" would follow the link.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // A folder that is missing, or is itself a link, is passed over silently.
    if (fd < 0)
        return;
    removeStaleTemporaries(fd, now);
    ::close(fd);
}

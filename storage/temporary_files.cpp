/*
 * Names temporary files after the process that writes them and sweeps up those left behind. The
 * sweep reads the pid back out of the name, so the template and the pattern in temporaryWriter
 * must change together.
 */
#include "storage/temporary_files.h"

#include "storage/file_layer.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <optional>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Signal 0 delivers nothing; kill then only checks that the process exists and may be signalled.
bool isRunningHere(qint64 pid) {
    // EPERM: it runs, under another user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// The pid written into a temporary file name of ours; nothing for any other name.
std::optional<qint64> temporaryWriter(const QString& fileName) {
    // "a.json.qm4242-Ab12Cd.tmp" gives 4242. The first digit cannot be 0, so kill never gets pid
    // 0, which would mean the caller's own process group.
    static const QRegularExpression ours(
        QStringLiteral(R"(^.+\.qm([1-9][0-9]{0,6})-[A-Za-z0-9]{6}\.tmp$)"));
    const QRegularExpressionMatch match = ours.match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toLongLong();
}

bool unchangedSince(const QByteArray& path, qint64 limitSecs) {
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode) &&
           info.st_mtime < limitSecs;
}
} // namespace

QByteArray temporaryTemplate(const QString& path) {
    return QFile::encodeName(path) + ".qm" + QByteArray::number(::getpid()) + "-XXXXXX" +
           QByteArray(temporarySuffix.data(), temporarySuffix.size());
}

void removeStaleTemporaries(const QString& folder, const QDateTime& now) {
    // At second 10000 the limit is 9400: a file changed at 9399 is stale, one changed at 9400 is
    // kept.
    const qint64 limitSecs =
        now.toSecsSinceEpoch() - std::chrono::seconds(staleTemporaryAge).count();
    const QDir dir(folder);
    const QStringList names = dir.entryList({QStringLiteral("*") + temporarySuffix},
                                            QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString& name : names) {
        const std::optional<qint64> writer = temporaryWriter(name);
        if (!writer || isRunningHere(*writer))
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        if (unchangedSince(path, limitSecs))
            ::unlink(path.constData());
    }
}

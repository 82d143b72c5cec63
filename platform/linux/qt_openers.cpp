/*
 * Opens URLs with the desktop's default handler and folders with xdg-open.
 */
#include "platform/linux/qt_openers.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

bool QtUrlOpener::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

bool XdgFolderOpener::openFolder(const QString& path) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    // True means that xdg-open was started; its exit code is not looked at.
    return !program.isEmpty() && QProcess::startDetached(program, {path});
}

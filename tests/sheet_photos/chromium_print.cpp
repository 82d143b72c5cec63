/*
 * Turns an HTML file into PDF bytes by running an installed Chromium once as a child process. The
 * function finds the executable, gives it a profile and a runtime folder under the work folder,
 * waits for it to exit and then reads the PDF it wrote there. An absent browser is reported
 * through `missing` and an empty result, while one that hangs, exits with an error code or leaves
 * no readable PDF ends in an exception.
 */
#include "chromium_print.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <stdexcept>

QByteArray printedByChromium(const QString& htmlPath, const QString& workFolder, QString& missing) {
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty()) {
        missing = QStringLiteral("chromium is not installed (apt-get install chromium)");
        return {};
    }
    const QString profile = workFolder + QStringLiteral("/chromium-profile");
    const QString runtime = workFolder + QStringLiteral("/chromium-runtime");
    const QString pdfPath = workFolder + QStringLiteral("/printed-sheet.pdf");
    QDir().mkpath(profile);
    QDir().mkpath(runtime);
    // The XDG rules want the runtime directory open to its owner alone (mode 0700), which mkpath
    // does not ensure.
    QFile::setPermissions(runtime,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), profile);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    // Replaces the inherited address, so the child does not talk to the desktop session's own bus.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(
        chromium,
        {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
         QStringLiteral("--disable-gpu"), QStringLiteral("--no-pdf-header-footer"),
         QStringLiteral("--user-data-dir=") + profile, QStringLiteral("--password-store=basic"),
         QStringLiteral("--no-first-run"), QStringLiteral("--disable-extensions"),
         QStringLiteral("--disable-sync"), QStringLiteral("--disable-background-networking"),
         QStringLiteral("--disable-component-update"),
         QStringLiteral("--host-resolver-rules=MAP * ~NOTFOUND"),
         QStringLiteral("--print-to-pdf=") + pdfPath, QUrl::fromLocalFile(htmlPath).toString()});
    // A bound on a real process that hangs, not a wait for time to pass.
    if (!process.waitForFinished(120'000)) {
        // kill() only requests the end of the process; the second wait lets it finish before the
        // throw destroys `process`.
        process.kill();
        process.waitForFinished();
        throw std::runtime_error("Chromium did not print the sheet within 120 s");
    }
    QFile pdf(pdfPath);
    if (process.exitCode() != 0 || !pdf.open(QIODevice::ReadOnly))
        throw std::runtime_error("Chromium failed to print the sheet: " +
                                 process.readAllStandardError().right(400).toStdString());
    return pdf.readAll();
}

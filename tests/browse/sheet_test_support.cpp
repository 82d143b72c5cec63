/*
 * Shared helpers for the sheet tests: a fixed sample packet, the GUI application, external
 * command-line tools and a scoped language switch. scanQr() builds on runTool(), which turns a
 * missing, failed or hanging tool into an exception, so a test fails with the reason instead of
 * comparing empty output.
 */
#include "sheet_test_support.h"

#include "i18n/translate.h"

#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

#include <stdexcept>

SeedPacket samplePacket(const QString& label) {
    SeedPacket packet;
    packet.salt = QStringLiteral("q3Jk0lTzX2m9bW1cYp4eRA==");
    packet.nonce = QStringLiteral("5mYcB8kq2TjVw0aL");
    packet.tag = QStringLiteral("Vf0c2Jt1Hq9xPz7yKk3mNA==");
    packet.ciphertext = QStringLiteral(
        "xT4b9Qm2Lr8vZc1Nf6Hs0Kw3Yp7Ue5Ja2Gd9Bi4Ol6Tq1Xn8Rv3Mz0Cy7We5Sa2Fh9Dk4Pj6Lu1Eo8Ig3Vb0Qt7"
        "Nx5Hm2Rc9Kz4Ys6Ap1Wf8Gj3Ld0Ue7Bo5Tv2Mi9Qn4Xk6Eh1Sr8Cz3Py0Fa7Jw5Dg2Ku9Nb4Ol6Hq1Vt8Rm3Gx"
        "0Ic7Ye5Zs2Wa9Lf4Bk6Tp1Jn8Qd3==");
    packet.createdUtc = QStringLiteral("2025-03-14T09:26:53.589793Z");
    packet.label = label;
    packet.id = QStringLiteral("3f2a9c1e-7b4d-4e21-9a6f-0c8d2e5b7a13");
    return packet;
}

void ensureGuiApplication() {
    if (QGuiApplication::instance())
        return;
    // QGuiApplication keeps references to argc and argv, so they must be static to outlive this
    // call.
    static int argc = 1;
    static char name[] = "browse_tests";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv); // lives for the whole test run
}

QByteArray runTool(const QString& program, const QStringList& arguments) {
    if (QStandardPaths::findExecutable(program).isEmpty())
        throw std::runtime_error(program.toStdString() +
                                 " is not installed (see scripts/packages.txt)");
    QProcess process;
    process.start(program, arguments);
    // waitForFinished() is false when the tool didn't start or ran past 60 seconds. A crash is
    // tested separately, because the exit code means nothing after one.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        throw std::runtime_error(program.toStdString() +
                                 " failed: " + process.readAllStandardError().toStdString());
    return process.readAllStandardOutput();
}

QByteArray scanQr(const QString& imagePath) {
    QByteArray data = runTool(QStringLiteral("zbarimg"),
                              {QStringLiteral("-q"), QStringLiteral("--raw"),
                               QStringLiteral("--nodbus"), QStringLiteral("-Sbinary"), imagePath});
    // Just one byte is removed, so a payload that itself ends in a line break keeps its own.
    if (data.endsWith('\n'))
        data.chop(1); // zbarimg ends each symbol with a line break
    return data;
}

LanguageScope::LanguageScope(const QString& code)
    : previous_(currentLanguage()) {
    // previous_ is already filled by the initialiser list, so nested scopes unwind to the right
    // language.
    setLanguage(code);
}

LanguageScope::~LanguageScope() {
    setLanguage(previous_);
}

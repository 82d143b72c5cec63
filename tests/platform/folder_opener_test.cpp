/*
 * Checks that opening a folder starts xdg-open with the path as one unchanged argument, and that a
 * missing program is reported. Each test sets PATH to decide which xdg-open can be found, and a
 * stub's output files show what it received.
 */
#include "platform/linux/qt_openers.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Puts a recording `xdg-open` first on PATH. The stub writes its argument count and first
// argument, then a marker, using shell built-ins only.
class FolderOpenerTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Read before a test changes PATH, which belongs to the whole process; TearDown puts it back
    // for later tests.
    const QByteArray savedPath = qgetenv("PATH");
    XdgFolderOpener opener;

    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    void SetUp() override {
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("bin")));
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("empty")));
        QFile stub(file("bin/xdg-open"));
        ASSERT_TRUE(stub.open(QIODevice::WriteOnly));
        // The marker is written last, so once it exists the arguments file is complete.
        stub.write("#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > \"" + file("args").toUtf8() +
                   "\"\n: > \"" + file("done").toUtf8() + "\"\n");
        // Has to come before the stub is run: it flushes the script, and Linux refuses to execute
        // a file still open for writing.
        stub.close();
        stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void TearDown() override { qputenv("PATH", savedPath); }

    // Waits for the detached stub to finish; it normally takes milliseconds.
    bool stubFinished() const {
        QDeadlineTimer deadline(10000);
        while (!QFile::exists(file("done")) && !deadline.hasExpired())
            QThread::msleep(5);
        return QFile::exists(file("done"));
    }
};

TEST_F(FolderOpenerTest, PathArrivesAsOneLiteralArgument) {
    qputenv("PATH", file("bin").toUtf8() + ':' + savedPath);
    // If a shell evaluated the path, the command substitutions or the text after the semicolon
    // could create ran1, ran2 or ran3.
    const QString path = dir.path() + QStringLiteral("/My Seeds $(touch ") + file("ran1") +
                         QStringLiteral(") `touch ") + file("ran2") + QStringLiteral("`; touch ") +
                         file("ran3") + QStringLiteral(" 'q\" * é");
    ASSERT_TRUE(opener.openFolder(path));
    ASSERT_TRUE(stubFinished());
    QFile args(file("args"));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(args.readAll()), QStringLiteral("1\n") + path);
    for (const char* marker : {"ran1", "ran2", "ran3"})
        EXPECT_FALSE(QFile::exists(file(marker))) << marker;
}

TEST_F(FolderOpenerTest, MissingXdgOpenIsReported) {
    // PATH holds nothing but an empty folder, so an installed xdg-open cannot be found either.
    qputenv("PATH", file("empty").toUtf8());
    EXPECT_FALSE(opener.openFolder(dir.path()));
}

} // namespace

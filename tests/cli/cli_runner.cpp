/*
 * Runs the built command-line tool as a child process and hands back what it printed and how it
 * ended. runCli does this in one call over pipes, while TerminalSession keeps a tool alive on a
 * pseudo-terminal so that a test can wait for text, type and look at the echo state. All terminal
 * reading goes through readSome, which adds to one growing screen buffer.
 */
#include "cli_runner.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <cerrno>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {
// A guard against a hung tool, never waited through by a passing test.
constexpr int hangGuardMs = 120'000;

// Qt keeps references to argc and argv, so they are static like the application, which is made
// once on the first call.
void ensureApplication() {
    static int argc = 1;
    static char name[] = "cli_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}
} // namespace

CliRun runCli(const QStringList& arguments, const QByteArray& input) {
    ensureApplication();
    QProcess process;
    process.start(QStringLiteral(QUILLMARK_CLI), arguments);
    EXPECT_TRUE(process.waitForStarted(hangGuardMs));
    process.write(input);
    // Closing lets the tool see the end of its input once the written bytes are sent; without it a
    // tool that reads to the end would hang.
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(hangGuardMs)) << "the tool did not end";
    CliRun run;
    // A crash has no exit code of its own and becomes -1.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

TerminalSession::TerminalSession(const QStringList& arguments) {
    std::vector<QByteArray> storage{QByteArray(QUILLMARK_CLI)};
    for (const QString& argument : arguments)
        storage.push_back(argument.toLocal8Bit());
    // These pointers lead into storage, which is complete by now and must live until execv.
    std::vector<char*> argv;
    for (QByteArray& argument : storage)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    child_ = forkpty(&master_, nullptr, nullptr, nullptr);
    if (child_ == 0) {
        // execv returns only on failure. _exit then ends the child without running the test
        // program's own exit handlers.
        execv(argv[0], argv.data());
        _exit(127);
    }
    EXPECT_GT(child_, 0) << "forkpty failed";
}

TerminalSession::~TerminalSession() {
    // finish sets child_ to -1, so a session already finished is not waited for twice.
    if (child_ > 0)
        finish();
    if (master_ >= 0)
        close(master_);
}

bool TerminalSession::readSome() {
    pollfd ready{master_, POLLIN, 0};
    if (poll(&ready, 1, hangGuardMs) <= 0) {
        ADD_FAILURE() << "the tool showed nothing new; screen so far: " << screen_.constData();
        return false;
    }
    char buffer[4096];
    const ssize_t count = read(master_, buffer, sizeof buffer);
    if (count <= 0) // EIO once the tool has closed the terminal
        return false;
    screen_.append(buffer, count);
    return true;
}

bool TerminalSession::waitFor(const QByteArray& text) {
    // The whole screen is searched, so text shown before the call counts too.
    while (!screen_.contains(text)) {
        if (!readSome())
            return false;
    }
    return true;
}

void TerminalSession::type(const QByteArray& keys) {
    ASSERT_EQ(write(master_, keys.constData(), static_cast<size_t>(keys.size())), keys.size());
}

int TerminalSession::finish() {
    // The screen is emptied before waiting, since a tool blocked on a full terminal could not end.
    while (readSome()) {
    }
    int status = 0;
    waitpid(child_, &status, 0);
    child_ = -1;
    // For example, an end by SIGINT, signal 2, gives 130.
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

bool TerminalSession::echoes() const {
    termios state{};
    EXPECT_EQ(tcgetattr(master_, &state), 0);
    return (state.c_lflag & ECHO) != 0;
}

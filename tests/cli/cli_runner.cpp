/*
 * Starts the built tool as a child process and collects what it prints, in one of two ways. The
 * runCli functions give it pipes through QProcess and share finishRun(), which feeds the input and
 * waits for the end. TerminalSession gives it a pseudo-terminal instead: readSome() moves output
 * from the master side into screen_, and waitFor() and finish() loop on it.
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

// QCoreApplication keeps references to argc and argv, so these are static like the application
// itself. The first call creates it and later calls do nothing.
void ensureApplication() {
    static int argc = 1;
    static char name[] = "cli_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

// argv for execv: the tool's path, then the arguments.
class ArgumentVector {
public:
    explicit ArgumentVector(const QList<QByteArray>& arguments)
        : storage_{QByteArray(QUILLMARK_CLI)} {
        storage_.insert(storage_.end(), arguments.begin(), arguments.end());
        // Pointers are taken once storage_ is complete. data() detaches each array from the
        // caller's copy, so they point into bytes this object owns and hold only while it lives.
        for (QByteArray& argument : storage_)
            pointers_.push_back(argument.data());
        // execv finds the end of the list by this null pointer.
        pointers_.push_back(nullptr);
    }
    char* const* get() { return pointers_.data(); }

private:
    std::vector<QByteArray> storage_;
    std::vector<char*> pointers_;
};

CliRun finishRun(QProcess& process, const QByteArray& input) {
    EXPECT_TRUE(process.waitForStarted(hangGuardMs));
    process.write(input);
    // Gives the tool its end of input; without it, a tool that reads to the end would wait until
    // the guard expires.
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(hangGuardMs)) << "the tool did not end";
    CliRun run;
    // A crash becomes -1, which matches no exit code a test expects.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}
} // namespace

CliRun runCli(const QStringList& arguments, const QByteArray& input) {
    ensureApplication();
    QProcess process;
    process.start(QStringLiteral(QUILLMARK_CLI), arguments);
    return finishRun(process, input);
}

// QProcess encodes its arguments as UTF-8, which no name holding a stray byte survives: the
// child, its pipes in place, runs the tool with the bytes itself.
CliRun runCliWithByteArguments(const QList<QByteArray>& arguments, const QByteArray& input) {
    ensureApplication();
    ArgumentVector argv(arguments);
    QProcess process;
    // Runs in the child after the fork, so the arguments are built beforehand. On success execv
    // does not return; _exit(127) is reached on failure and skips the exit handlers copied from
    // the parent.
    process.setChildProcessModifier([&argv] {
        ::execv(argv.get()[0], argv.get());
        ::_exit(127);
    });
    process.start(QStringLiteral(QUILLMARK_CLI), {});
    return finishRun(process, input);
}

TerminalSession::TerminalSession(const QStringList& arguments) {
    QList<QByteArray> encoded;
    for (const QString& argument : arguments)
        encoded.append(argument.toLocal8Bit());
    ArgumentVector argv(encoded);
    child_ = forkpty(&master_, nullptr, nullptr, nullptr);
    if (child_ == 0) {
        execv(argv.get()[0], argv.get());
        _exit(127);
    }
    EXPECT_GT(child_, 0) << "forkpty failed";
}

TerminalSession::~TerminalSession() {
    // finish() sets child_ to -1, so a session that was already finished is not waited for twice.
    if (child_ > 0)
        finish();
    if (master_ >= 0)
        close(master_);
}

// False means either that nothing came within the guard time, which is recorded as a test failure,
// or that the terminal was closed, which is not.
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

// Searches everything shown since the start, so a text that has already appeared is found at once.
bool TerminalSession::waitFor(const QByteArray& text) {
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
    // Output is drained before waiting, as a tool blocked on a full terminal would never end.
    while (readSome()) {
    }
    int status = 0;
    waitpid(child_, &status, 0);
    child_ = -1;
    // A tool stopped by SIGINT, signal 2, gives 130.
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

bool TerminalSession::echoes() const {
    // The master side reports the settings the tool has made on its own side, so switching echo
    // off for a password shows here.
    termios state{};
    EXPECT_EQ(tcgetattr(master_, &state), 0);
    return (state.c_lflag & ECHO) != 0;
}

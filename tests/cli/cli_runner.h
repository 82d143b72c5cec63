#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <sys/types.h>

struct CliRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the built tool with its standard input fed from `input` through a pipe, as a script
// does, and waits for it to end.
CliRun runCli(const QStringList& arguments, const QByteArray& input = {});
// The same with arguments given as bytes, as a shell passes them: a file name need not be UTF-8.
CliRun runCliWithByteArguments(const QList<QByteArray>& arguments, const QByteArray& input = {});

// The tool on a pseudo-terminal, as a person at a console runs it: standard input, output and
// error are the terminal.
class TerminalSession {
public:
    explicit TerminalSession(const QStringList& arguments);
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // Reads the screen until `text` appears; false when the tool ended first.
    bool waitFor(const QByteArray& text);
    void type(const QByteArray& keys);
    // Reads the rest of the screen and waits for the tool to end. The exit code, or 128 plus
    // the signal number when a signal ended it.
    int finish();

    const QByteArray& screen() const { return screen_; }
    // Whether the terminal echoes typed characters now.
    bool echoes() const;

private:
    bool readSome();

    int master_ = -1;
    pid_t child_ = -1;
    QByteArray screen_;
};

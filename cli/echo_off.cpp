/*
 * Silences a terminal for the lifetime of one object, with the saved settings held in static
 * variables that the constructor, the destructor and the signal handler share. The constructor
 * saves, installs the handlers, then silences; the destructor restores and puts the earlier
 * handlers back. Because the saved state is shared, two objects must not live at once: the second
 * would save already silent settings.
 */
#include "cli/echo_off.h"

#include "cli/cli_error.h"

#include <termios.h>

#include <array>
#include <csignal>
#include <unistd.h>

namespace {
// Read by the signal handler, so plain objects with static storage.
int savedFd = -1;
termios savedState{};

constexpr std::array restoringSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};
std::array<struct sigaction, restoringSignals.size()> previousActions{};

extern "C" void restoreAndReraise(int signalNumber) {
    tcsetattr(savedFd, TCSANOW, &savedState);
    // With the default action back, raising the signal again ends the process by that signal, so
    // its parent sees the true cause.
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

void installRestoringHandlers() {
    struct sigaction action {};
    action.sa_handler = restoreAndReraise;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < restoringSignals.size(); ++i)
        sigaction(restoringSignals[i], &action, &previousActions[i]);
}

CliError cannotSilence() {
    return usageError(QStringLiteral("cannot turn off the terminal echo; refusing to read a "
                                     "secret that would show"));
}

void removeRestoringHandlers() {
    for (std::size_t i = 0; i < restoringSignals.size(); ++i)
        sigaction(restoringSignals[i], &previousActions[i], nullptr);
}
} // namespace

EchoOff::EchoOff(int fd) {
    if (tcgetattr(fd, &savedState) != 0)
        throw cannotSilence();
    termios silent = savedState;
    silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    silent.c_lflag |= ECHONL;
    savedFd = fd;
    // Installed before the echo goes off, so a signal between the two steps already finds settings
    // to restore.
    installRestoringHandlers();
    if (tcsetattr(fd, TCSAFLUSH, &silent) != 0) {
        removeRestoringHandlers();
        throw cannotSilence();
    }
}

EchoOff::~EchoOff() {
    tcsetattr(savedFd, TCSANOW, &savedState);
    removeRestoringHandlers();
}

#pragma once

#include <QString>

#include <stdexcept>

// The process exit status; scripts rely on these values.
enum class ExitCode {
    success = 0,
    // A packet did not open (wrong password, damaged or refused), or a result was not written.
    failed = 1,
    // Bad usage, unreadable input, or input that holds no packet.
    usage = 2,
};

// A failure the user can act on. The message never holds a secret: it is printed as it is.
class CliError : public std::runtime_error {
public:
    CliError(ExitCode code, const QString& message)
        : std::runtime_error(message.toStdString())
        , code_(code) {}
    ExitCode code() const { return code_; }

private:
    ExitCode code_;
};

inline CliError usageError(const QString& message) {
    return CliError(ExitCode::usage, message);
}

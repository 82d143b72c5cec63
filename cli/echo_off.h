#pragma once

// Turns off the echo of typed characters on a terminal (the line break still shows) while it
// lives. The terminal is restored when it ends, and also when the process is interrupted or
// terminated meanwhile, so that a Ctrl+C at a password prompt does not leave a silent shell.
// Throws CliError when the echo cannot be turned off.
class EchoOff {
public:
    explicit EchoOff(int fd);
    ~EchoOff();
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;
};

#pragma once

#include "cli/secret_string.h"

#include <QString>

#include <optional>

// The first line of a file that holds a secret (`what`: "password file", "passphrase file"),
// exactly as written (only the line break removed). Throws CliError (usage) when the file cannot
// be opened, is empty or is not UTF-8.
SecretString secretFromFile(const QString& path, const QString& what);

// Where a command's secrets come from, decided from how the process was started: the terminal
// without echo when standard input is one; otherwise one line each from standard input; a
// password from --password-file when given. Never from the command line.
class SecretInput {
public:
    // `stdinCarriesPacket`: the packet itself is read from standard input, which then cannot
    // carry the password too.
    SecretInput(std::optional<QString> passwordFile, bool stdinCarriesPacket);

    // The password exactly as typed (only the line break removed). Throws CliError (usage)
    // when none is given.
    SecretString password(const QString& prompt = QStringLiteral("Password: "));
    // A password for a new packet: asked twice, except from a password file; the two must be
    // identical.
    SecretString newPassword();
    // One line, surrounding whitespace removed.
    SecretString mnemonic();
    // One line exactly as given (only the line break removed), or nothing at the end of input.
    std::optional<SecretString> optionalLine(const QString& prompt, const QString& what);
    bool fromTerminal() const { return fromTerminal_; }

private:
    SecretString readLine(const QString& prompt, const QString& what);

    std::optional<QString> passwordFile_;
    bool stdinCarriesPacket_;
    bool fromTerminal_;
};

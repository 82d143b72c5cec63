/*
 * Rates one password and prints the result. runStrength reads the password through SecretInput,
 * has measurePassword rate it and builds the whole text before a single writeOut; strengthCommand
 * describes the command and names runStrength as its handler.
 */
#include "cli/command.h"
#include "cli/console.h"
#include "cli/secret_input.h"
#include "cli/strength_text.h"
#include "workflows/crack_time.h"

namespace {
ExitCode runStrength(const ParsedArguments& arguments) {
    // The false says that standard input carries no packet, so a piped password is accepted.
    SecretInput secrets(arguments.value(passwordFileOption.name), false);
    const SecretString password = secrets.password();
    const PasswordStrength strength = measurePassword(password.text());
    QString text = QStringLiteral("level: %1\n").arg(strengthLevelWord(strength.level));
    // Relies on the order of the enumerators: Empty and TooShort must stay below the rated levels.
    // For those two only the level line is printed.
    if (strength.level > StrengthLevel::TooShort)
        text += QStringLiteral("guesses: 10^%1\none graphics card: %2\n10 000 cards: %3\n")
                    .arg(strength.log10Guesses, 0, 'f', 1)
                    .arg(crackTimeText(strength.oneCardSeconds),
                         crackTimeText(strength.manyCardsSeconds));
    writeOut(text);
    return ExitCode::success;
}
} // namespace

// The help spells out the level words itself, so a change in strengthLevelWord has to be repeated
// here.
Command strengthCommand() {
    return {QStringLiteral("strength"),
            QStringLiteral("estimate how long a password holds against a thief"),
            QStringLiteral(
                "Usage: quillmark-cli strength [--password-file PATH]\n\n"
                "Reads a password (from the terminal without echo, otherwise one line of "
                "standard input, or the first line of PATH) and prints its level (\"level: very "
                "weak\", \"weak\", \"medium\", \"strong\", \"very strong\", or \"too short\" "
                "under 8 characters), zxcvbn's estimate of the guesses a thief needs as a power "
                "of ten (\"guesses: 10^9.3\"), and the time to try them against a packet of "
                "600000 PBKDF2-SHA512 iterations on one current graphics card (3.5 billion "
                "iterations a second) and on 10 000 (\"one graphics card: about 3 hours\"). "
                "Very weak: below a day on one card; weak: below a year on one card; medium: "
                "below a year on 10 000 cards; strong: below a century on 10 000 cards. The "
                "password is never printed.\n\n"
                "Options:\n") +
                passwordFileHelp,
            {passwordFileOption},
            Inputs::none,
            false,
            runStrength};
}

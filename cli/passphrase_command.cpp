/*
 * Prints a freshly generated passphrase, with the number of words taken from an option or a
 * default. The count is settled before anything is generated, so a bad value ends in a usage error
 * with no output. The result is held as a secret string and written through the output function
 * for secrets.
 */
#include "cli/command.h"
#include "cli/console.h"
#include "cli/secret_string.h"
#include "workflows/passphrase.h"

namespace {
constexpr int maxPassphraseWords = 20;

// Both limits are included: with a range of 4 to 20, "20" is accepted and "21" refused. Without
// the option the default is returned directly and skips the range test.
int wordCount(const ParsedArguments& arguments) {
    const std::optional<QString> given = arguments.value(QStringLiteral("--words"));
    if (!given)
        return defaultPassphraseWords;
    // toInt reports failure through this flag and returns 0. Text such as "6x" and a number too
    // large for an int both fail that way and get the same message as a count out of range.
    bool number = false;
    const int words = given->toInt(&number);
    if (!number || words < minPassphraseWords || words > maxPassphraseWords)
        throw usageError(QStringLiteral("--words takes a number from %1 to %2")
                             .arg(minPassphraseWords)
                             .arg(maxPassphraseWords));
    return words;
}

ExitCode runPassphrase(const ParsedArguments& arguments) {
    const SecretString passphrase(generatePassphrase(wordCount(arguments)));
    writeSecretOut(passphrase);
    return ExitCode::success;
}
} // namespace

Command passphraseCommand() {
    return {QStringLiteral("passphrase"),
            QStringLiteral("print a fresh passphrase of EFF words"),
            QStringLiteral("Usage: quillmark-cli passphrase [--words N]\n\n"
                           "Prints a passphrase of N words (6 unless given, 4 to 20) drawn with "
                           "the system's secure random source from the EFF's large word list "
                           "(7776 words, about 12.9 bits each: six give about 77 bits), joined "
                           "by spaces. Write it down somewhere other than the backup sheet.\n\n"
                           "Options:\n"
                           "  --words N             the number of words\n"),
            {{QStringLiteral("--words"), true}},
            Inputs::none,
            false,
            runPassphrase};
}

/*
 * Makes a packet from a mnemonic the user enters and saves it under the folder given with --out.
 * runEncrypt checks the folder option and the label, reads the mnemonic, refuses a bad word count,
 * warns about doubtful words, and only then lets sealIntoFolder take the password from the same
 * SecretInput. Warnings go to standard error, so standard output carries just the path of the
 * file.
 */
#include "cli/command.h"
#include "cli/console.h"
#include "cli/mnemonic_report_text.h"
#include "cli/packet_sealing.h"
#include "cli/secret_input.h"
#include "vault/mnemonic.h"

namespace {
// Warns about the words outside the phrase's list, by position, and about a checksum that does
// not match. The words themselves are part of the secret and are never printed.
void warnAboutWords(const SecretString& mnemonic) {
    MnemonicReport report = checkMnemonic(mnemonic.text());
    QStringList positions;
    // The loop variable is a non-const reference because each word is wiped in the report itself
    // once its position has been noted.
    for (UnknownWord& word : report.unknownWords) {
        positions.append(QString::number(word.position));
        wipe(word.word);
    }
    if (!positions.isEmpty())
        writeErr(QStringLiteral("warning: word(s) %1 not in the BIP39 %2 list; the packet is made "
                                "anyway\n")
                     .arg(positions.join(QStringLiteral(", ")), reportLanguageName(report)));
    // Only a definite mismatch is reported; the other checksum states pass without a message.
    if (report.checksum == ChecksumState::mismatch)
        writeErr(QStringLiteral("warning: the BIP39 checksum does not match: one word is probably "
                                "wrong; the packet is made anyway\n"));
}

// validateSeedField returns a description of the problem, or nothing when the phrase is accepted.
// Unlike the doubts in warnAboutWords, a problem here stops the command with the usage status,
// before a password is asked for.
void checkWordCount(const SecretString& mnemonic) {
    if (std::optional<QString> problem = validateSeedField(mnemonic.text()))
        throw usageError(QStringLiteral("mnemonic refused: ") + *problem);
}

ExitCode runEncrypt(const ParsedArguments& arguments) {
    const std::optional<QString> folder = arguments.value(outOption.name);
    // An empty value, as from an unset shell variable in --out "$DIR", is refused just like a
    // missing option.
    if (!folder || folder->isEmpty())
        throw usageError(QStringLiteral("encrypt needs --out DIR"));
    const QString label = labelFor(arguments);
    SecretInput secrets(arguments.value(passwordFileOption.name), false);
    // With piped input the order of reading is the order of the lines: the mnemonic must be taken
    // before sealIntoFolder uses the same object for the password.
    const SecretString mnemonic = secrets.mnemonic();
    checkWordCount(mnemonic);
    warnAboutWords(mnemonic);
    // The path is printed only after sealIntoFolder has returned, so a script that receives one
    // can take the packet as made.
    writeOut(sealIntoFolder(mnemonic, secrets, label, *folder) + QLatin1Char('\n'));
    return ExitCode::success;
}
} // namespace

Command encryptCommand() {
    return {
        QStringLiteral("encrypt"),
        QStringLiteral("make a packet from a mnemonic and save it into DIR/.quillmark"),
        QStringLiteral(
            "Usage: quillmark-cli encrypt --out DIR [--label TEXT] [--password-file PATH]\n\n"
            "Reads the mnemonic and the password (twice), encrypts the mnemonic with AES-256-GCM "
            "under a PBKDF2-SHA512 key of 600000 iterations, and writes the packet file into "
            "DIR/.quillmark exactly as the app saves it. Prints the path of the file. DIR must "
            "exist, and its .quillmark must not be a link (see the manual page).\n\n"
            "The mnemonic must have 12, 15, 18, 21 or 24 words; words outside the BIP39 English "
            "list are only warned about (by position). The password needs at least 8 "
            "characters; one that a single graphics card would find within a year (\"quillmark-cli "
            "strength\") is warned about and used.\n\n"
            "From a terminal both are typed without echo. Otherwise standard input gives the "
            "mnemonic, the password and the password again, one line each (the password only "
            "once when it comes from --password-file).\n\n"
            "Options:\n"
            "  --out DIR             the storage folder; the packet goes into DIR/.quillmark\n"
            "  --label TEXT          the packet's label; without it \"Seed <day>/<month>\"\n"
            "  --password-file PATH  read the password from the first line of PATH\n"),
        {outOption, {QStringLiteral("--label"), true}, passwordFileOption},
        Inputs::none,
        false,
        runEncrypt};
}

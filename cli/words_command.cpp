/*
 * Checks a mnemonic against the BIP39 word lists and reports the findings. runWords reads the
 * phrase, gets a MnemonicReport from checkMnemonic and gathers its lines in one text, with the
 * fingerprint line last if asked for. The text is written only at the end, so an unreadable
 * passphrase file stops the command with no partial report. The exit status of a finished report
 * follows the words and the checksum, not the fingerprint.
 */
#include "cli/command.h"
#include "cli/console.h"
#include "cli/mnemonic_report_text.h"
#include "cli/secret_input.h"
#include "vault/wallet_fingerprint.h"

namespace {
const OptionSpec fingerprintOption{QStringLiteral("--fingerprint")};
// Private to this file. share_options.h declares a global of the same name, so including that
// header here would make the name ambiguous.
const OptionSpec passphraseFileOption{QStringLiteral("--passphrase-file"), true};

// The fingerprint line of a sound phrase, with the BIP39 passphrase of the file when one is given.
QString fingerprintLine(const QString& mnemonic, const std::optional<QString>& passphraseFile) {
    // Without a file the passphrase is empty, which BIP39 treats the same as none. The local
    // object keeps the text alive for the call below and wipes it on return.
    const SecretString passphrase =
        passphraseFile ? secretFromFile(*passphraseFile, QStringLiteral("passphrase file"))
                       : SecretString(QString());
    const std::optional<QString> fingerprint = walletFingerprint(mnemonic, passphrase.text());
    return QStringLiteral("fingerprint: %1\n")
        .arg(fingerprint.value_or(QStringLiteral("none (not a valid BIP39 phrase)")));
}

ExitCode runWords(const ParsedArguments& arguments) {
    const std::optional<QString> passphraseFile = arguments.value(passphraseFileOption.name);
    const bool wantsFingerprint = arguments.has(fingerprintOption.name);
    if (passphraseFile && !wantsFingerprint)
        throw usageError(QStringLiteral("--passphrase-file is only read with --fingerprint"));
    SecretInput secrets(std::nullopt, false);
    const SecretString mnemonic = secrets.mnemonic();
    // Not const, because the loop below wipes the unknown words in it.
    MnemonicReport report = checkMnemonic(mnemonic.text());
    QString text = QStringLiteral("language: %1\nchecksum: %2\n")
                       .arg(reportLanguageName(report), checksumText(report.checksum));
    for (UnknownWord& word : report.unknownWords) {
        text += unknownWordLine(word) + QLatin1Char('\n');
        // An unknown word is still part of the phrase as typed, so it is wiped as soon as its line
        // is made.
        wipe(word.word);
    }
    if (wantsFingerprint)
        text += fingerprintLine(mnemonic.text(), passphraseFile);
    writeOut(text);
    // Both parts are needed: eleven words that are all in one list leave no unknown word, yet
    // their checksum is not checked, so the command fails.
    const bool sound = report.unknownWords.isEmpty() && report.checksum == ChecksumState::ok;
    return sound ? ExitCode::success : ExitCode::failed;
}
} // namespace

Command wordsCommand() {
    return {
        QStringLiteral("words"),
        QStringLiteral("check a mnemonic's words and BIP39 checksum"),
        QStringLiteral(
            "Usage: quillmark-cli words [--fingerprint [--passphrase-file PATH]]\n\n"
            "Reads a mnemonic (from the terminal without echo, otherwise one line of "
            "standard input) and prints the BIP39 word list that holds its words "
            "(\"language: french\"; \"none\" when no word is in any list), whether its "
            "checksum matches (\"checksum: ok\", \"mismatch\", or \"not checked\" when the "
            "phrase is not 12, 15, 18, 21 or 24 words of one list), and for each word outside "
            "that list its position and the closest words of the list (\"word 3: not in the "
            "list; closest: about, above, abuse\"). The words of the phrase are never "
            "printed. Exit status 0 when every word is in one list and the checksum "
            "matches, 1 otherwise.\n\n"
            "Options:\n"
            "  --fingerprint           also print the wallet's fingerprint, the BIP32 master\n"
            "                          key fingerprint a wallet shows for these words\n"
            "                          (\"fingerprint: 73c5da0a\"; \"none\" when the phrase is\n"
            "                          not valid)\n"
            "  --passphrase-file PATH  the BIP39 passphrase of the fingerprint, from the\n"
            "                          first line of PATH (none otherwise); a passphrase\n"
            "                          changes the fingerprint\n"),
        {fingerprintOption, passphraseFileOption},
        Inputs::none,
        false,
        runWords};
}

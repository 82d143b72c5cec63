/*
 * Reads a mnemonic, has its words and checksum checked, and prints the findings as one text. The
 * phrase sits in a SecretString that wipes itself, but the report holds unknown words in strings
 * of its own, which are wiped here one by one.
 */
#include "cli/command.h"
#include "cli/console.h"
#include "cli/mnemonic_report_text.h"
#include "cli/secret_input.h"

namespace {
ExitCode runWords(const ParsedArguments&) {
    // No password file and no packet on standard input: this command asks for the mnemonic alone.
    SecretInput secrets(std::nullopt, false);
    const SecretString mnemonic = secrets.mnemonic();
    MnemonicReport report = checkMnemonic(mnemonic.text());
    QString text = QStringLiteral("language: %1\nchecksum: %2\n")
                       .arg(reportLanguageName(report), checksumText(report.checksum));
    for (UnknownWord& word : report.unknownWords) {
        text += unknownWordLine(word) + QLatin1Char('\n');
        // Comes after the line is built, since wiping empties the word.
        wipe(word.word);
    }
    writeOut(text);
    // Neither test covers the other: twelve words from the list can still have a wrong checksum,
    // and a checksum that was not checked is no success either.
    const bool sound = report.unknownWords.isEmpty() && report.checksum == ChecksumState::ok;
    return sound ? ExitCode::success : ExitCode::failed;
}
} // namespace

Command wordsCommand() {
    return {QStringLiteral("words"),
            QStringLiteral("check a mnemonic's words and BIP39 checksum"),
            QStringLiteral(
                "Usage: quillmark-cli words\n\n"
                "Reads a mnemonic (from the terminal without echo, otherwise one line of "
                "standard input) and prints the BIP39 word list that holds its words "
                "(\"language: french\"; \"none\" when no word is in any list), whether its "
                "checksum matches (\"checksum: ok\", \"mismatch\", or \"not checked\" when the "
                "phrase is not 12, 15, 18, 21 or 24 words of one list), and for each word outside "
                "that list its position and the closest words of the list (\"word 3: not in the "
                "list; closest: about, above, abuse\"). The words of the phrase are never "
                "printed. Exit status 0 when every word is in one list and the checksum "
                "matches, 1 otherwise.\n"),
            {},
            Inputs::none,
            false,
            runWords};
}

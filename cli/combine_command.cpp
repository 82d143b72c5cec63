/*
 * Rebuilds a BIP39 mnemonic from SLIP-39 shares, then prints it or seals it into a packet.
 * runCombine settles the options first, then gathers the shares into one GivenShares: lines of
 * standard input, lines of text files and lines held in QR codes all end up there through addLine,
 * each with its origin. combineSeed works on the texts alone, and messageOf uses the origins to
 * turn the share numbers of a ShareError into places the user can look at. With --out, the
 * SecretInput that may have read the shares goes on to sealIntoFolder for the password.
 */
#include "cli/cli_decoding.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/packet_input.h"
#include "cli/packet_sealing.h"
#include "cli/secret_input.h"
#include "cli/share_options.h"
#include "lock/wipe.h"
#include "scan/packets_in_image.h"
#include "shares/seed_shares.h"
#include "shares/share_error.h"

namespace {
const OptionSpec wordlistOption{QStringLiteral("--wordlist"), true};

// The name must match exactly, including case. The names passed on the way are collected, so after
// a miss the error lists every accepted one. Without the option the English list is found by the
// same search.
Bip39Language wordList(const ParsedArguments& arguments) {
    const QString name =
        arguments.value(wordlistOption.name).value_or(bip39ListName(Bip39Language::english));
    QStringList names;
    for (const Bip39Language language : allBip39Languages) {
        if (bip39ListName(language) == name)
            return language;
        names.append(bip39ListName(language));
    }
    throw usageError(
        QStringLiteral("--wordlist takes one of %1").arg(names.join(QStringLiteral(", "))));
}

// The shares given, one a line, and where each came from for the messages. Wiped when it goes.
struct GivenShares {
    ~GivenShares() { wipe(texts); }
    QStringList texts;
    // Runs parallel to texts: origins[i] says where texts[i] was read. messageOf indexes it by
    // share number, so entries must be added to both lists together, as addLine does.
    QStringList origins;

    void addLine(const QString& line, const QString& origin) {
        // Trimming also removes the carriage return that a file with Windows line ends leaves
        // after the split at line feeds.
        QString share = line.trimmed();
        if (!share.isEmpty()) {
            texts.append(share);
            origins.append(origin);
        }
    }
};

// From the terminal without echo, one share a line until an empty line; otherwise every line
// of standard input.
void readStandardInput(SecretInput& input, GivenShares& shares) {
    // The prompt counts the shares kept so far and the origin counts the lines read, so the two
    // numbers part after a blank line in piped input.
    for (int line = 1;; ++line) {
        const std::optional<SecretString> text = input.optionalLine(
            QStringLiteral("Share %1 (an empty line ends): ").arg(shares.texts.size() + 1),
            QStringLiteral("share"));
        // A blank line ends the input only at a terminal. From a pipe or a file it is passed on to
        // addLine, which skips it, so shares below a blank line are still read.
        if (!text || (input.fromTerminal() && text->text().trimmed().isEmpty()))
            return;
        shares.addLine(text->text(), QStringLiteral("standard input, line %1").arg(line));
    }
}

// Each non-empty line of the text, `origin` followed by its line number.
void addLines(QByteArray& bytes, const QString& origin, GivenShares& shares) {
    // Takes over the caller's bytes: they are wiped as soon as they are decoded, so the caller
    // can't use them afterwards. The decoded text and the split lines are wiped in turn once the
    // next form has been made.
    QString text = QString::fromUtf8(bytes);
    wipe(bytes);
    QStringList lines = text.split(QLatin1Char('\n'));
    wipe(text);
    for (qsizetype i = 0; i < lines.size(); ++i)
        shares.addLine(lines[i], QStringLiteral("%1, line %2").arg(origin).arg(i + 1));
    wipe(lines);
}

// The text of the QR codes of a photo, a scan or a PDF of share sheets, read in the decoder
// process.
void addScannedShares(const QByteArray& bytes, const QString& path, GivenShares& shares) {
    ScanPayloads scan;
    try {
        scan = qrPayloadsInScan(bytes, cliDecoding());
        // Pages left out matter only when no code was found at all. If some codes were read, their
        // shares go on and combineSeed decides whether they are enough. The call stands inside the
        // try so that an ImageScanError from it would get the path in front as well.
        if (scan.payloads.isEmpty())
            refuseWhenPagesWereLeftOut(scan);
    } catch (const ImageScanError& error) {
        throw usageError(QStringLiteral("%1: %2").arg(path, QString::fromUtf8(error.what())));
    }
    if (scan.payloads.isEmpty())
        throw usageError(QStringLiteral("no QR code found in %1; %2").arg(path, scanAdvice));
    for (qsizetype i = 0; i < scan.payloads.size(); ++i)
        addLines(scan.payloads[i], QStringLiteral("%1, QR code %2").arg(path).arg(i + 1), shares);
}

void readFile(const QString& path, GivenShares& shares) {
    QByteArray bytes = readInputBytes(path);
    // The content decides, not the file name, so a photo without an extension still goes to the
    // decoder.
    if (isImageOrPdf(bytes)) {
        addScannedShares(bytes, path, shares);
        // addScannedShares takes the bytes as const and leaves them as they are, whereas addLines
        // wipes them itself.
        wipe(bytes);
    } else {
        addLines(bytes, path, shares);
    }
}

// The message, with where the shares it names were read: "share 2: notes.txt, line 2".
QString messageOf(const ShareError& error, const GivenShares& shares) {
    QString message = QString::fromUtf8(error.what());
    // The places follow in parentheses, so a final full stop would end up in the middle of the
    // message. It is dropped even when no place is added.
    if (message.endsWith(QLatin1Char('.')))
        message.chop(1);
    QStringList places;
    // Share numbers start at 1, hence the index share - 1. A number of 0 or less, or one past the
    // list, names no share and is skipped. An error with share 2 and other share 5 gets both
    // places, separated by a semicolon.
    for (const int share : {error.share(), error.otherShare()})
        if (share > 0 && share <= shares.origins.size())
            places.append(QStringLiteral("share %1: %2").arg(share).arg(shares.origins[share - 1]));
    return places.isEmpty()
               ? message
               : QStringLiteral("%1 (%2)").arg(message, places.join(QStringLiteral("; ")));
}

SecretString combined(const GivenShares& shares, const SecretBytes& passphrase,
                      Bip39Language language) {
    try {
        return SecretString(combineSeed(shares.texts, passphrase.view(), language));
    } catch (const ShareError& error) {
        // A share that can't be read counts as bad input, exit status 2. Readable shares that
        // don't combine give 1, so a script can tell the two apart.
        throw CliError(error.unreadable() ? ExitCode::usage : ExitCode::failed,
                       messageOf(error, shares));
    }
}

ExitCode runCombine(const ParsedArguments& arguments) {
    // Looked up before anything is read, so a mistyped list name fails before the user has entered
    // a single share.
    const Bip39Language language = wordList(arguments);
    const std::optional<QString> folder = arguments.value(outOption.name);
    const std::optional<QString> passwordFile = arguments.value(passwordFileOption.name);
    // Without --out the mnemonic is printed and no packet is made, so a label or a password would
    // be silently ignored.
    if (!folder && (passwordFile || arguments.value(QStringLiteral("--label"))))
        throw usageError(QStringLiteral("--label and --password-file go with --out"));
    const QString label = folder ? labelFor(arguments) : QString();
    // Only a lone "-" means standard input. Among several inputs it goes to readFile like the
    // other names.
    const bool fromStandardInput =
        arguments.inputs.isEmpty() || arguments.inputs == QStringList{QStringLiteral("-")};
    SecretInput secrets(passwordFile, fromStandardInput);
    // readStandardInput reads a pipe until it ends, which leaves no line for the password. A
    // terminal can serve both, because there a blank line ends the shares and the password can be
    // typed after it.
    if (folder && fromStandardInput && !secrets.fromTerminal() && !passwordFile)
        throw usageError(QStringLiteral("the shares are read from standard input, so the "
                                        "password must come from --password-file"));
    const SecretBytes passphrase = sharePassphrase(arguments);
    GivenShares shares;
    if (fromStandardInput)
        readStandardInput(secrets, shares);
    else
        for (const QString& path : arguments.inputs)
            readFile(path, shares);
    const SecretString mnemonic = combined(shares, passphrase, language);
    if (folder)
        writeOut(sealIntoFolder(mnemonic, secrets, label, *folder) + QLatin1Char('\n'));
    else
        writeSecretOut(mnemonic);
    return ExitCode::success;
}
} // namespace

Command combineCommand() {
    // "--label" is written out both here and in runCombine, so the two spellings must stay the
    // same.
    return {
        QStringLiteral("combine"),
        QStringLiteral("bring a mnemonic back from its SLIP-39 shares"),
        QStringLiteral(
            "Usage: quillmark-cli combine [--wordlist LIST] [--passphrase-file F] [--out DIR "
            "[--label TEXT] [--password-file PATH]] [FILE...]\n\n"
            "Reads SLIP-39 shares, one per line, from the FILEs given or from standard input "
            "(from a terminal without echo, an empty line ends), and prints the BIP39 mnemonic "
            "they hold on one line, in the words of LIST. Shares of another set, copies of one "
            "share and too few shares are each refused with what is wrong; more shares than "
            "needed are fine. A FILE may also be a photo, a scan or a PDF (PNG, JPEG, BMP, "
            "WebP, TIFF or PDF) whose QR codes hold shares.\n\n") +
            sharesRestoreHelp +
            QStringLiteral(
                "\nExit status: 0 the mnemonic was brought back; 1 the shares are not enough or "
                "do not belong together (the message says which); 2 unreadable input, or a "
                "share whose checksum fails or that holds a word outside the share list (the "
                "message says which share and which word).\n\n"
                "Options:\n"
                "  --wordlist LIST       the BIP39 list the phrase was in, by its file name:\n"
                "                        english (the default), french, spanish, italian,\n"
                "                        portuguese, czech, japanese, korean,\n"
                "                        chinese_simplified or chinese_traditional\n") +
            passphraseFileHelp +
            QStringLiteral(
                "  --out DIR             seal the phrase into a packet in DIR/.quillmark instead\n"
                "                        of printing it, with a password asked as encrypt asks\n"
                "                        it; prints the path of the file. DIR must exist\n"
                "  --label TEXT          (with --out) the packet's label\n"
                "  --password-file PATH  (with --out) read the password from the first line\n"
                "                        of PATH; needed when the shares come from standard\n"
                "                        input that is not a terminal\n"),
        {wordlistOption,
         passphraseFileOption,
         outOption,
         {QStringLiteral("--label"), true},
         passwordFileOption},
        Inputs::many,
        false,
        runCombine};
}

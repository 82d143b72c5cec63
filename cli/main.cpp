/*
 * Starts the command-line tool and turns its arguments into one command run and one exit status.
 * The process first sees whether it was started as the decoder; otherwise it disables core dumps,
 * decodes the arguments and looks the command up in a fixed table. Help and version are answered
 * without an application object. A command's options are parsed before the Qt application it needs
 * is created, and errors travel as exceptions up to the entry point, which prints them and picks
 * the status.
 */
#include "cli/cli_decoding.h"
#include "cli/command.h"
#include "cli/console.h"
#include "decoder/decoder_main.h"
#include "i18n/translate.h"
#include "platform/linux/process_hardening.h"
#include "storage/file_name_bytes.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <memory>

namespace {
// Built on the first call and constant from then on, so the pointers that findCommand returns into
// it stay valid until the program ends. The order here is the order of the general help.
const QList<Command>& commands() {
    static const QList<Command> all{
        inspectCommand(),  verifyCommand(),        decryptCommand(), encryptCommand(),
        sheetCommand(),    listCommand(),          importCommand(),  backupCommand(),
        checkCommand(),    transcriptionCommand(), wordsCommand(),   scanCommand(),
        strengthCommand(), passphraseCommand(),    splitCommand(),   combineCommand()};
    return all;
}

// The name must match exactly, case included. Null means that there is no such command, and
// callers have to test for it.
const Command* findCommand(const QString& name) {
    for (const Command& command : commands()) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

QString generalHelp() {
    QString help = QStringLiteral("Usage: quillmark-cli <command> [options] [FILE|-]\n\n"
                                  "Reads and writes Quillmark packets without the desktop app.\n\n"
                                  "Commands:\n");
    // The width of -15 pads the name on the right: "list" gets 11 spaces, so every summary starts
    // after 17 characters as long as no name is longer than 15.
    for (const Command& command : commands())
        help += QStringLiteral("  %1%2\n").arg(command.name, -15).arg(command.summary);
    help += QStringLiteral(
        "\nSecrets are never given as arguments. The mnemonic and the password are read from "
        "the terminal without echo or, when standard input is not a terminal, one line each "
        "from it; a password can also come from a file (--password-file).\n\n"
        "Exit status: 0 success; 1 a packet did not open (wrong password, damaged, or a key "
        "derivation cost outside 1 to 10000000 iterations), the result could not be written, "
        "an import "
        "failed or missed a folder, a backup failed, check found a packet missing, different "
        "or in conflict, a transcription line does not match, words found a word outside "
        "the list or a checksum that does not match, or scan found no packet; 2 bad usage, "
        "unreadable input, or no packet in the input.\n\n"
        "\"quillmark-cli <command> --help\" shows a command's options.\n");
    return help;
}

// Sheets need fonts and a painter but never a screen: the tool must run on a console.
std::unique_ptr<QCoreApplication> makeApplication(const Command& command, char* programName) {
    // Qt keeps a reference to argc and uses argv for as long as the application object lives, so
    // both are static and outlast this function. Only the program name is passed on, which keeps
    // Qt from interpreting the user's arguments as its own options.
    static int argc = 1;
    static char* argv[] = {programName, nullptr};
    if (!command.drawsPages)
        return std::make_unique<QCoreApplication>(argc, argv);
    // Has to be set before the QGuiApplication is constructed, because the constructor loads the
    // platform plugin. Without it, a machine with no display could not draw sheets. It replaces a
    // value the user may have set.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

ExitCode runCommand(const QStringList& arguments, char* programName) {
    if (arguments.isEmpty()) {
        writeErr(wrapForTerminal(generalHelp()));
        return ExitCode::usage;
    }
    const QString& name = arguments.first();
    if (name == QLatin1String("--help") || name == QLatin1String("help")) {
        // An unknown name after "help" gives the general help with status 0, not an error.
        const Command* command = arguments.size() > 1 ? findCommand(arguments[1]) : nullptr;
        writeOut(wrapForTerminal(command ? command->help : generalHelp()));
        return ExitCode::success;
    }
    if (name == QLatin1String("--version")) {
        writeOut(QStringLiteral("quillmark-cli " QUILLMARK_VERSION "\n"));
        return ExitCode::success;
    }
    const Command* command = findCommand(name);
    if (!command)
        throw usageError(QStringLiteral("unknown command; run quillmark-cli --help"));
    // mid(1) drops the command's own name. Parsing comes before the --help test, so the arguments
    // beside --help go through the parser too.
    const ParsedArguments parsed =
        parseArguments(arguments.mid(1), command->options, command->inputs);
    if (parsed.has(QStringLiteral("--help"))) {
        writeOut(wrapForTerminal(command->help));
        return ExitCode::success;
    }
    // Held in a local until the command returns, since the command may use Qt services that need
    // an application object. When the command throws, it is destroyed before main prints the
    // message.
    const std::unique_ptr<QCoreApplication> application = makeApplication(*command, programName);
    // Texts that come from the app's rules (the word-count message, the default label) read
    // in English like the rest of the tool.
    setLanguage(QStringLiteral("en"));
    return command->run(parsed);
}
} // namespace

int main(int argc, char* argv[]) {
    // Tested on the raw arguments, before any other work. For "program, switch, a, b" argc is 4,
    // and the decoder gets a count of 2 and a pointer to "a".
    if (argc > 1 && qstrcmp(argv[1], decoderProcessSwitch) == 0)
        runDecoder(argc - 2, argv + 2);
    // Must come before any command runs, because commands read passwords and mnemonics into
    // memory.
    disableCoreDumps();
    // Decoded without loss, so that a file name that is not UTF-8 still opens its file.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(fileNameFromBytes(argv[i]));
    // The CliError handler stands first because it keeps the status chosen where the error was
    // thrown; the general handler below gives every other standard exception the status "failed".
    try {
        return static_cast<int>(runCommand(arguments, argv[0]));
    } catch (const CliError& error) {
        writeErr(QStringLiteral("quillmark-cli: %1\n").arg(QString::fromUtf8(error.what())));
        return static_cast<int>(error.code());
    } catch (const std::exception& error) {
        // The core's own failures (random source, word list, file system); their messages
        // never carry a secret.
        writeErr(QStringLiteral("quillmark-cli: %1\n").arg(QString::fromUtf8(error.what())));
        return static_cast<int>(ExitCode::failed);
    }
}

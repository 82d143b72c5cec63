/*
 * Describes a subcommand as plain data: its texts, the options and inputs it accepts, and the
 * function that runs it. Each function declared here returns one such description. Options and
 * help passages used by several commands are defined once, so that the commands name and explain
 * them alike.
 */
#pragma once

#include "cli/arguments.h"
#include "cli/cli_error.h"

#include <QList>
#include <QString>

// Commands fill this by position, for example {..., Inputs::one, false, runDecrypt}, so moving or
// inserting a field means changing each of those initialisers.
struct Command {
    QString name;
    QString summary; // one line in the general help
    QString help;    // the whole "<command> --help" text
    QList<OptionSpec> options;
    Inputs inputs = Inputs::none;
    bool drawsPages = false; // needs fonts and a painter, so a GUI application object
    // Null unless the command sets it, so it must be set before it is called.
    ExitCode (*run)(const ParsedArguments&) = nullptr;
};

Command inspectCommand();
Command verifyCommand();
Command decryptCommand();
Command encryptCommand();
Command sheetCommand();
Command listCommand();
Command importCommand();
Command backupCommand();
Command checkCommand();
Command transcriptionCommand();
Command wordsCommand();
Command scanCommand();
Command splitCommand();
Command combineCommand();
Command strengthCommand();
Command passphraseCommand();

inline const OptionSpec passwordFileOption{QStringLiteral("--password-file"), true};
inline const OptionSpec idOption{QStringLiteral("--id"), true};
inline const OptionSpec outOption{QStringLiteral("--out"), true};
inline const OptionSpec toOption{QStringLiteral("--to"), true};

inline const QString inputHelp = QStringLiteral(
    "FILE is a packet file, a .qmv1 or .json backup, or text holding packets (a packet string, "
    "\"QMv1:\"/\"QMv2:\" lines, or a packet copied from a paper sheet with its line breaks), "
    "or a photo, a scan or a PDF of a backup sheet (PNG, JPEG, BMP, WebP, TIFF or PDF), whose QR "
    "codes are read. "
    "\"-\" or no FILE reads standard input. FILE must be a regular file: a pipe or a device is "
    "refused rather than waited on (pipe it into \"-\" instead).\n");

inline const QString passwordFileHelp = QStringLiteral(
    "  --password-file PATH  read the password from the first line of PATH; needed when the\n"
    "                        packet itself comes from standard input\n");

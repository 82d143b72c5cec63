#pragma once

#include "cli/arguments.h"
#include "vault/secret_bytes.h"

#include <QString>

// The SLIP-39 passphrase of split and combine: the first line of --passphrase-file, or empty
// without it. Throws CliError (usage) for a file that cannot be read or a passphrase outside
// printable ASCII.
SecretBytes sharePassphrase(const ParsedArguments& arguments);

inline const OptionSpec passphraseFileOption{QStringLiteral("--passphrase-file"), true};

inline const QString passphraseFileHelp = QStringLiteral(
    "  --passphrase-file F   read the SLIP-39 passphrase from the first line of F (printable\n"
    "                        ASCII only); without it the passphrase is empty. It is never\n"
    "                        checked: another passphrase gives another seed, not an error\n");

inline const QString sharesRestoreHelp = QStringLiteral(
    "The shares hold the entropy of the BIP39 phrase, so that combining them gives the same "
    "words back in the same BIP39 list; they carry no word list, so keep a note of it. They "
    "bring the phrase back with quillmark-cli combine or any SLIP-39 tool that prints the master "
    "secret. Typed into a hardware wallet's own SLIP-39 recovery they open a different, empty "
    "wallet.\n");

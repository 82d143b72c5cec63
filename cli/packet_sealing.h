#pragma once

#include "cli/arguments.h"
#include "cli/secret_input.h"

#include <QString>

// The label of --label, or the app's label for a packet saved without one: "Seed <day>/<month>",
// local date. Throws CliError (usage) for a label that is not UTF-8.
QString labelFor(const ParsedArguments& arguments);

// Asks for a new password (twice, except from a password file; at least 8 characters), warns on
// standard error when it is weak, seals the mnemonic under it and saves the packet into
// FOLDER/.quillmark exactly as the app saves it.
// The path of the file. Throws CliError (usage) for a refused password, (failed) when the
// packet is not written.
QString sealIntoFolder(const SecretString& mnemonic, SecretInput& secrets, const QString& label,
                       const QString& folder);

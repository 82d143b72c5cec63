#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

struct OptionSpec {
    QString name; // with its dashes: "--out"
    bool takesValue = false;
    bool repeatable = false; // "--to A --to B"
};

// How many arguments that are not options a command takes: none, one input (a path, or "-"
// for standard input), or any number of folders.
enum class Inputs { none, one, many };

// One command's arguments. Options may come before or after the input arguments; a value
// follows its option as the next argument or after "=" ("--out DIR", "--out=DIR").
struct ParsedArguments {
    std::optional<QString> input; // the first input argument
    QStringList inputs;           // all of them, in order
    QHash<QString, QStringList> values;
    QSet<QString> flags;

    bool has(const QString& flag) const { return flags.contains(flag); }
    // The value of an option given once.
    std::optional<QString> value(const QString& option) const;
    // Every value of a repeatable option, in order.
    QStringList valuesOf(const QString& option) const { return values.value(option); }
};

// "--help" is always accepted. "--" ends the options. Throws CliError (usage) for an unknown
// option, a missing value, an option that is not repeatable given twice, or more input
// arguments than the command takes.
ParsedArguments parseArguments(const QStringList& arguments, const QList<OptionSpec>& options,
                               Inputs inputs);

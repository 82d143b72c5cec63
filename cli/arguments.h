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
};

// One command's arguments. Options may come before or after the input argument; a value
// follows its option as the next argument or after "=" ("--out DIR", "--out=DIR").
struct ParsedArguments {
    std::optional<QString> input; // a path, or "-" for standard input
    QHash<QString, QString> values;
    QSet<QString> flags;

    bool has(const QString& flag) const { return flags.contains(flag); }
    std::optional<QString> value(const QString& option) const;
};

// "--help" is always accepted. "--" ends the options. Throws CliError (usage) for an unknown
// option, a missing value, an option given twice, or an input argument where none is taken.
ParsedArguments parseArguments(const QStringList& arguments, const QList<OptionSpec>& options,
                               bool takesInput);

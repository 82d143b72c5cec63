/*
 * Sorts a command's arguments into flags, option values and inputs in one pass from left to right,
 * checked against the options the command declares. parseArguments builds a parser for a single
 * use, whose takeOption and takeInput fill the same result. The first fault throws a usage error,
 * so a half-filled result is not returned.
 */
#include "cli/arguments.h"

#include "cli/cli_error.h"

#include <QRegularExpression>

namespace {
const QString helpFlag = QStringLiteral("--help");

// Names an unknown option only when it looks like one ("--lable"); anything else starting with
// "-" may be a password typed on the command line by mistake.
QString unknownOptionMessage(const QString& name) {
    static const QRegularExpression optionLike(QStringLiteral("^--[a-z][a-z-]*$"));
    // The name arrives already cut at "=", so "--lable=abc" is reported as "--lable". "--Abc1"
    // does not match, because of its capital and digit, and is not repeated.
    if (optionLike.match(name).hasMatch())
        return QStringLiteral("unknown option %1").arg(name);
    return QStringLiteral("unknown option; secrets are asked for, never given as arguments");
}

// The pointer refers into the caller's list and is valid only as long as that list; null means the
// option is unknown.
const OptionSpec* findOption(const QList<OptionSpec>& options, const QString& name) {
    for (const OptionSpec& option : options) {
        if (option.name == name)
            return &option;
    }
    return nullptr;
}

// Keeps references to the arguments and options, so it must not outlive them.
class ArgumentParser {
public:
    ArgumentParser(const QStringList& arguments, const QList<OptionSpec>& options, Inputs inputs)
        : arguments_(arguments)
        , options_(options)
        , inputs_(inputs) {}

    ParsedArguments parse() {
        bool optionsEnded = false;
        // The index is a member because takeOption moves it past a value: for "--out DIR x" it
        // goes from 0 to 1, and the loop goes on with x at 2.
        for (index_ = 0; index_ < arguments_.size(); ++index_) {
            const QString& argument = arguments_[index_];
            if (!optionsEnded && argument == QLatin1String("--"))
                optionsEnded = true;
            else if (!optionsEnded && argument.startsWith(QLatin1Char('-')) &&
                     argument != QLatin1String("-"))
                takeOption(argument);
            else
                takeInput(argument);
        }
        return std::move(parsed_);
    }

private:
    void takeOption(const QString& argument) {
        // Cuts at the first "=" only: "--out=a=b" gives the name "--out" and the value "a=b".
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? argument : argument.left(equals);
        if (name == helpFlag) {
            parsed_.flags.insert(helpFlag);
            return;
        }
        const OptionSpec* option = findOption(options_, name);
        if (!option)
            throw usageError(unknownOptionMessage(name));
        // A flag is recorded in one container and an option with a value in the other, so both are
        // searched.
        if (!option->repeatable && (parsed_.flags.contains(name) || parsed_.values.contains(name)))
            throw usageError(QStringLiteral("option %1 given twice").arg(name));
        if (!option->takesValue) {
            if (equals >= 0)
                throw usageError(QStringLiteral("option %1 takes no value").arg(name));
            parsed_.flags.insert(name);
            return;
        }
        if (equals >= 0) {
            parsed_.values[name].append(argument.mid(equals + 1));
            return;
        }
        if (index_ + 1 >= arguments_.size())
            throw usageError(QStringLiteral("option %1 needs a value").arg(name));
        // The next argument is taken as it is, even when it starts with "-".
        parsed_.values[name].append(arguments_[++index_]);
    }

    // A stray argument is not repeated in the message: it may be a password or mnemonic that
    // was typed on the command line by mistake.
    void takeInput(const QString& argument) {
        if (inputs_ == Inputs::none)
            throw usageError(QStringLiteral("this command takes no file argument; secrets are "
                                            "asked for, never given as arguments"));
        if (inputs_ == Inputs::one && parsed_.input)
            throw usageError(QStringLiteral("only one input file is read; secrets are asked "
                                            "for, never given as arguments"));
        if (!parsed_.input)
            parsed_.input = argument;
        parsed_.inputs.append(argument);
    }

    const QStringList& arguments_;
    const QList<OptionSpec>& options_;
    Inputs inputs_;
    qsizetype index_ = 0;
    ParsedArguments parsed_;
};
} // namespace

std::optional<QString> ParsedArguments::value(const QString& option) const {
    const auto it = values.constFind(option);
    if (it == values.cend())
        return std::nullopt;
    // The parser creates an entry only by appending to it, so the list holds at least one value.
    return it->constFirst();
}

ParsedArguments parseArguments(const QStringList& arguments, const QList<OptionSpec>& options,
                               Inputs inputs) {
    return ArgumentParser(arguments, options, inputs).parse();
}

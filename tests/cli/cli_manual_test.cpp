#include "cli_runner.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

// The manual page is written by hand, so these checks keep it in step with what the tool
// prints: a new command or option that the page leaves out fails here.
namespace {
QString manualSource() {
    QFile file(QStringLiteral(QUILLMARK_CLI_MANUAL));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << QUILLMARK_CLI_MANUAL;
    return QString::fromUtf8(file.readAll());
}

QString helpText(const QStringList& arguments) {
    const CliRun run = runCli(arguments);
    EXPECT_EQ(run.exitCode, 0) << arguments.join(' ').toStdString();
    return QString::fromUtf8(run.out);
}

// The command names of the general help's "Commands:" block, one indented line each.
QStringList commandsIn(const QString& generalHelp) {
    const QString block =
        generalHelp.section(QStringLiteral("Commands:\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
    QStringList names;
    for (const QString& line : block.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        names.append(line.trimmed().section(QLatin1Char(' '), 0, 0));
    return names;
}

QSet<QString> optionsIn(const QString& help) {
    static const QRegularExpression option(QStringLiteral("--[a-z][a-z-]*"));
    QSet<QString> found;
    for (const QRegularExpressionMatch& match : option.globalMatch(help))
        found.insert(match.captured());
    return found;
}

// scdoc bold: "*name*".
bool documents(const QString& manual, const QString& name) {
    return manual.contains(QLatin1Char('*') + name + QLatin1Char('*'));
}

TEST(CliManual, ListsEveryCommandAndOptionTheHelpPrints) {
    const QString manual = manualSource();
    const QString generalHelp = helpText({QStringLiteral("--help")});
    const QStringList commands = commandsIn(generalHelp);
    ASSERT_GE(commands.size(), 8) << generalHelp.toStdString();

    for (const QString& option : optionsIn(generalHelp))
        EXPECT_TRUE(documents(manual, option)) << "general option " << option.toStdString();
    for (const QString& command : commands) {
        EXPECT_TRUE(manual.contains(QStringLiteral("\n*%1*").arg(command)))
            << "command " << command.toStdString() << " has no entry in the manual page";
        const QString help = helpText({command, QStringLiteral("--help")});
        for (const QString& option : optionsIn(help))
            EXPECT_TRUE(documents(manual, option))
                << command.toStdString() << " option " << option.toStdString();
    }
}
} // namespace

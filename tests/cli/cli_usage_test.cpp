/*
 * Runs the command line with right and wrong arguments and checks the exit code together with the
 * help or error text. A table of cases feeds one parameterized test, where code 0 stands for help
 * and 2 for a usage error. A separate test passes a secret where it does not belong and checks
 * that the error text leaves it out.
 */
#include "cli_fixtures.h"

#include <algorithm>

namespace {
struct UsageCase {
    const char* name;
    QStringList arguments;
    int exitCode;
    const char* expected; // in standard output when the exit code is 0, else in standard error
};

// Each expected text is a fragment, so the surrounding wording may change freely. The row with
// --id=a followed by --id b mixes the joined and the separate spelling, which must count as the
// same option. A word count of 3 and one of "six" must both give the range message.
const QList<UsageCase> usageCases{
    {"no command", {}, 2, "Usage: quillmark-cli <command>"},
    {"general help", {"--help"}, 0, "Commands:"},
    {"help for a command", {"help", "verify"}, 0, "Usage: quillmark-cli verify"},
    {"inspect help", {"inspect", "--help"}, 0, "Usage: quillmark-cli inspect"},
    {"verify help", {"verify", "--help"}, 0, "--password-file"},
    {"decrypt help after the file", {"decrypt", "x.json", "--help"}, 0, "--id ID"},
    {"encrypt help", {"encrypt", "--help"}, 0, "--out DIR"},
    {"sheet help", {"sheet", "--help"}, 0, "--lang"},
    {"unknown command", {"frobnicate"}, 2, "unknown command"},
    {"unknown option", {"decrypt", "x.json", "--lable"}, 2, "unknown option --lable"},
    {"missing value", {"decrypt", "x.json", "--id"}, 2, "--id needs a value"},
    {"option given twice", {"decrypt", "--id=a", "--id", "b"}, 2, "--id given twice"},
    {"flag with a value", {"sheet", "--pdf=yes"}, 2, "--pdf takes no value"},
    {"encrypt without a folder", {"encrypt"}, 2, "encrypt needs --out DIR"},
    {"two files", {"inspect", "a.json", "b.json"}, 2, "only one input file"},
    {"file given to encrypt", {"encrypt", "--out", "x", "words"}, 2, "takes no file argument"},
    {"list help", {"list", "--help"}, 0, "Usage: quillmark-cli list [FOLDER...]"},
    {"import help", {"import", "--help"}, 0, "--to FOLDER"},
    {"backup help", {"backup", "--help"}, 0, "--format json|qmv1"},
    {"import without a folder", {"import", "x.json"}, 2, "import needs --to FOLDER"},
    {"import of two files", {"import", "a.json", "b.json", "--to", "x"}, 2, "only one input"},
    {"backup without a format", {"backup", "--to", "x"}, 2, "--format takes json or qmv1"},
    {"backup in another format", {"backup", "--format=csv", "--to", "x"}, 2, "json or qmv1"},
    {"backup without a folder", {"backup", "--format", "json"}, 2, "backup needs --to FOLDER"},
    {"backup into two folders",
     {"backup", "--format=json", "--to=a", "--to=b"},
     2,
     "--to given twice"},
    {"check help", {"check", "--help"}, 0, "Usage: quillmark-cli check FOLDER..."},
    {"check without a folder", {"check"}, 2, "check needs at least one FOLDER"},
    {"check with an option", {"check", "--id=x", "a"}, 2, "unknown option --id"},
    {"strength help", {"strength", "--help"}, 0, "Usage: quillmark-cli strength"},
    {"passphrase help", {"passphrase", "--help"}, 0, "--words N"},
    {"passphrase of three words", {"passphrase", "--words", "3"}, 2, "from 4 to 20"},
    {"passphrase of no number", {"passphrase", "--words=six"}, 2, "from 4 to 20"},
};

class UsageTest : public ::testing::TestWithParam<UsageCase> {};

TEST_P(UsageTest, ExitCodeAndMessage) {
    const UsageCase& usage = GetParam();
    const CliRun run = runCli(usage.arguments);
    EXPECT_EQ(run.exitCode, usage.exitCode);
    // The stream follows the expected code, not the actual one: if a case meant to fail exits with
    // 0, its message is still looked for in standard error.
    const QByteArray& shown = usage.exitCode == 0 ? run.out : run.err;
    EXPECT_TRUE(shown.contains(usage.expected)) << shown.constData();
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique, so
// "no command" becomes no_command. A new case with a hyphen in its name would need another
// replacement here.
INSTANTIATE_TEST_SUITE_P(Cli, UsageTest, ::testing::ValuesIn(usageCases), [](const auto& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

// A password or mnemonic typed on the command line by mistake is refused without being
// repeated, since standard error often ends up in logs.
TEST(CliSecretsOnCommandLine, AreNeverRepeated) {
    // The secret arrives as a second file, as something shaped like an option, as a value joined
    // to an option, and as an argument to a command that takes no file.
    const QList<QStringList> mistakes{
        {"decrypt", "packet.json", "hunter2-secret"},
        {"decrypt", "packet.json", "-hunter2-secret"},
        {"decrypt", "packet.json", "--password=hunter2-secret"},
        {"encrypt", "--out", "x", "hunter2-secret"},
    };
    for (const QStringList& arguments : mistakes) {
        const CliRun run = runCli(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        // Searching for the first part alone also catches a message that shortens the secret or
        // strips its leading hyphen.
        EXPECT_FALSE(run.err.contains("hunter2")) << run.err.constData();
    }
}
} // namespace

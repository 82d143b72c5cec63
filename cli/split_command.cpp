/*
 * Turns a BIP39 mnemonic into SLIP-39 shares and prints them. splitCommand hands out the
 * description with runSplit as the handler. runSplit first reduces the options to a SplitPlan,
 * which is one group or several with a threshold over them, then gets the passphrase and the
 * mnemonic, checks the phrase and splits it. The shares go out through writeSecretOut and the
 * closing note through writeErr. No share is printed until the plan and the phrase have passed
 * their checks.
 */
#include "cli/command.h"
#include "cli/console.h"
#include "cli/packet_opening.h"
#include "cli/secret_input.h"
#include "cli/share_options.h"
#include "shares/seed_shares.h"

namespace {
const OptionSpec thresholdOption{QStringLiteral("--threshold"), true};
const OptionSpec sharesOption{QStringLiteral("--shares"), true};
// The third field lets the option be repeated, which is why splitPlan reads it with valuesOf.
const OptionSpec groupOption{QStringLiteral("--group"), true, true};
const OptionSpec groupThresholdOption{QStringLiteral("--group-threshold"), true};

// toInt reports failure for an empty text, for trailing letters as in 3x and for a number too big
// for int; the test against 1 then catches 0 and negatives.
int positiveNumber(const QString& text, const QString& option) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 1)
        throw usageError(QStringLiteral("%1 needs a whole number from 1").arg(option));
    return value;
}

int numberOption(const ParsedArguments& arguments, const OptionSpec& option) {
    const std::optional<QString> value = arguments.value(option.name);
    if (!value)
        throw usageError(QStringLiteral("split needs %1").arg(option.name));
    return positiveNumber(*value, option.name);
}

// "K/N": K of the group's N shares bring its part back.
GroupPlan groupPlan(const QString& text) {
    // 2/3/4 gives three parts and stops here; 2/ gives two, the second empty, which positiveNumber
    // refuses. K and N are not compared here: splitPlan passes the finished plan to
    // splitPlanProblem.
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 2)
        throw usageError(QStringLiteral("--group takes K/N, for example 2/3"));
    return {positiveNumber(parts[0], groupOption.name), positiveNumber(parts[1], groupOption.name)};
}

// One group from --threshold and --shares, or the groups of --group and --group-threshold.
SplitPlan splitPlan(const ParsedArguments& arguments) {
    const QStringList groups = arguments.valuesOf(groupOption.name);
    SplitPlan plan;
    if (groups.isEmpty()) {
        if (arguments.value(groupThresholdOption.name))
            throw usageError(QStringLiteral("--group-threshold goes with --group"));
        plan.groups = {
            {numberOption(arguments, thresholdOption), numberOption(arguments, sharesOption)}};
        // Only the plain form is held to this; a group such as 1/3 is judged by splitPlanProblem
        // alone.
        if (plan.groups.front().threshold == 1)
            throw usageError(QStringLiteral("a threshold of 1 would make every share the seed "
                                            "itself: use --threshold 2 or more"));
    } else {
        if (arguments.value(thresholdOption.name) || arguments.value(sharesOption.name))
            throw usageError(QStringLiteral("--group replaces --threshold and --shares"));
        plan.groups.clear();
        for (const QString& group : groups)
            plan.groups.push_back(groupPlan(group));
        // With a single group the only possible threshold is 1, so --group-threshold may be left
        // out. From two groups on it is required.
        plan.groupThreshold =
            groups.size() == 1 ? 1 : numberOption(arguments, groupThresholdOption);
    }
    if (const std::optional<QString> problem = splitPlanProblem(plan))
        throw usageError(*problem);
    return plan;
}

// The mnemonic of the packet given (its password asked as decrypt asks it), or the one typed.
SecretString mnemonicToSplit(const ParsedArguments& arguments) {
    // With no packet given, the mnemonic is what standard input holds, so the flag for a packet
    // there is false.
    if (!arguments.input) {
        SecretInput secrets(std::nullopt, false);
        return secrets.mnemonic();
    }
    return openInputPacket(arguments);
}

// For the groups 2/3 and 3/5 this gives 3 + 5 = 8: the thresholds play no part.
int shareCount(const SplitPlan& plan) {
    int count = 0;
    for (const GroupPlan& group : plan.groups)
        count += group.count;
    return count;
}

ExitCode runSplit(const ParsedArguments& arguments) {
    // The plan and the passphrase file come before the mnemonic, so that a mistake in them shows
    // before a secret is typed.
    const SplitPlan plan = splitPlan(arguments);
    const SecretBytes passphrase = sharePassphrase(arguments);
    const SecretString mnemonic = mnemonicToSplit(arguments);
    if (const std::optional<QString> problem = seedSplitProblem(mnemonic.text()))
        throw usageError(*problem);
    const SeedShares shares = splitSeed(mnemonic.text(), plan, passphrase.view());
    for (const QStringList& group : shares.groups)
        for (const QString& share : group)
            writeSecretOut(SecretString(share));
    // Goes to standard error, so that piped output holds only shares. The second arg fills both
    // places of %2. The list is named because the shares do not carry it.
    writeErr(QStringLiteral("%1 shares of a BIP39 phrase in the %2 list: combine them with "
                            "quillmark-cli combine --wordlist %2.\n")
                 .arg(shareCount(plan))
                 .arg(bip39ListName(shares.language)));
    return ExitCode::success;
}
} // namespace

// The help states 2 as the lowest --threshold, the bound that splitPlan enforces; the two have to
// change together.
Command splitCommand() {
    return {
        QStringLiteral("split"),
        QStringLiteral("split a mnemonic into SLIP-39 shares"),
        QStringLiteral(
            "Usage: quillmark-cli split --threshold K --shares N [--passphrase-file F] "
            "[--password-file PATH] [--id ID] [PACKET|-]\n"
            "       quillmark-cli split --group K/N [--group K/N ...] --group-threshold G "
            "[...]\n\n"
            "Splits a BIP39 mnemonic into N SLIP-39 shares of which any K bring it back, and "
            "prints them one per line in the order of their member index. With PACKET, asks for "
            "its password as decrypt does and splits its mnemonic; without it, reads the "
            "mnemonic as encrypt does. Only a phrase of 12 to 24 words whose checksum matches is "
            "split. The shares are extendable, with the iteration exponent 0.\n\n"
            "With groups, the shares are printed group by group: G of the groups bring the "
            "mnemonic back, each group by K of its N shares (for example --group 2/3 --group "
            "3/5 --group-threshold 1: 2 of 3 family shares or 3 of 5 friends' shares).\n\n") +
            sharesRestoreHelp + QStringLiteral("\n") + inputHelp +
            QStringLiteral(
                "\nOptions:\n"
                "  --threshold K         how many shares bring the mnemonic back (2 to N)\n"
                "  --shares N            how many shares to make (2 to 16)\n"
                "  --group K/N           a group of N shares of which K are needed; repeat it\n"
                "                        for each group (up to 16), instead of --threshold\n"
                "                        and --shares\n"
                "  --group-threshold G   how many groups bring the mnemonic back\n") +
            passphraseFileHelp + QStringLiteral("  --id ID               the packet to split\n") +
            passwordFileHelp,
        {thresholdOption, sharesOption, groupOption, groupThresholdOption, passphraseFileOption,
         idOption, passwordFileOption},
        Inputs::one,
        false,
        runSplit};
}

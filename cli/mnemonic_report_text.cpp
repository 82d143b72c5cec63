/*
 * Turns the results of a mnemonic check into short texts for the terminal.
 */
#include "cli/mnemonic_report_text.h"

QString reportLanguageName(const MnemonicReport& report) {
    return report.language ? bip39ListName(*report.language) : QStringLiteral("none");
}

QString checksumText(ChecksumState state) {
    switch (state) {
    case ChecksumState::ok:
        return QStringLiteral("ok");
    case ChecksumState::mismatch:
        return QStringLiteral("mismatch");
    // Leaves the switch for the shared last return. With no default case, compilers can warn when
    // a new state is not handled.
    case ChecksumState::notChecked:
        break;
    }
    return QStringLiteral("not checked");
}

QString unknownWordLine(const UnknownWord& word) {
    QStringList closest;
    for (const QString& listWord : word.closest)
        closest.append(displayWord(listWord));
    // The suggestions are optional: word 3 without any gives "word 3: not in the list" and nothing
    // after it.
    QString line = QStringLiteral("word %1: not in the list").arg(word.position);
    if (!closest.isEmpty())
        line += QStringLiteral("; closest: ") + closest.join(QStringLiteral(", "));
    return line;
}

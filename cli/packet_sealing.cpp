#include "cli/packet_sealing.h"

#include "cli/cli_error.h"
#include "cli/console.h"
#include "cli/no_preferences.h"
#include "cli/packet_opening.h"
#include "cli/strength_text.h"
#include "i18n/translate.h"
#include "storage/file_name_bytes.h"
#include "storage/packet_store.h"
#include "vault/packet_cipher.h"

#include <QDate>

namespace {
void checkPassword(const SecretString& password) {
    if (password.text().size() < minPasswordLength)
        throw usageError(
            QStringLiteral("the password needs at least %1 characters").arg(minPasswordLength));
}

SeedPacket encryptNow(const SecretString& mnemonic, const SecretString& password,
                      const QString& label) {
    const DerivationNotice notice;
    return encryptSeedNow(mnemonic.text(), password.text(), label);
}

QString save(const SeedPacket& packet, const QString& folder) {
    NoPreferences noPreferences;
    try {
        return PacketStore(noPreferences).saveToLocations(packet, {folder}).constFirst();
    } catch (const SaveFailedError& failure) {
        throw CliError(ExitCode::failed, QString::fromUtf8(failure.what()));
    }
}
} // namespace

// The app's label for a packet saved without one: "Seed <day>/<month>", local date. Arguments
// keep bytes that are not UTF-8 for file names (main); in a label they come from a terminal in
// another encoding, and are refused rather than stored as other characters.
QString labelFor(const ParsedArguments& arguments) {
    const QString label = arguments.value(QStringLiteral("--label")).value_or(QString()).trimmed();
    if (!QByteArrayView(fileNameBytes(label)).isValidUtf8())
        throw usageError(QStringLiteral("the label is not valid UTF-8"));
    if (!label.isEmpty())
        return label;
    const QDate today = QDate::currentDate();
    return translate(QStringLiteral("encrypt_default_label"),
                     {{QStringLiteral("day"), QString::number(today.day())},
                      {QStringLiteral("month"), QString::number(today.month())}});
}

QString sealIntoFolder(const SecretString& mnemonic, SecretInput& secrets, const QString& label,
                       const QString& folder) {
    const SecretString password = secrets.newPassword();
    checkPassword(password);
    writeErr(weakPasswordWarning(measurePassword(password.text(), {label, mnemonic.text()})));
    return save(encryptNow(mnemonic, password, label), folder);
}

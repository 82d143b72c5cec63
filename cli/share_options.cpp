#include "cli/share_options.h"

#include "cli/cli_error.h"
#include "cli/secret_input.h"
#include "shares/master_secret_cipher.h"

SecretBytes sharePassphrase(const ParsedArguments& arguments) {
    const std::optional<QString> path = arguments.value(passphraseFileOption.name);
    if (!path)
        return SecretBytes();
    const SecretString passphrase = secretFromFile(*path, QStringLiteral("passphrase file"));
    SecretBytes bytes = SecretBytes::utf8(passphrase.text());
    // UTF-8 bytes of anything beyond ASCII are all above 127, so they are refused too.
    if (!isSharePassphrase(bytes.view()))
        throw usageError(
            QStringLiteral("the passphrase may only hold printable ASCII characters (space to ~)"));
    return bytes;
}

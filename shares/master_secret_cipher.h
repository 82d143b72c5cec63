#pragma once

#include "shares/share_checksum.h"
#include "vault/secret_bytes.h"

#include <QByteArrayView>

// What the master secret's cipher is keyed with besides the passphrase: the set's identifier
// (15 bits, a salt for plain shares only) and the iteration exponent (0 to 15: 10000 << e
// PBKDF2-HMAC-SHA256 iterations over the four rounds).
struct SetCipher {
    int identifier = 0;
    ShareForm form = ShareForm::extendable;
    int exponent = 0;
};

// Whether a passphrase may protect shares: printable ASCII only (32 to 126), so that every
// share tool reads the same bytes. The empty passphrase is the default.
bool isSharePassphrase(QByteArrayView passphrase);

// The four-round Feistel permutation whose round function is PBKDF2: the shares carry the
// encrypted master secret, so that without the passphrase they give another secret, never
// an error. The secret needs an even length. Throws std::invalid_argument for an odd length or
// a passphrase isSharePassphrase refuses.
SecretBytes encryptMasterSecret(const SecretBytes& masterSecret, QByteArrayView passphrase,
                                const SetCipher& cipher);
SecretBytes decryptMasterSecret(const SecretBytes& encrypted, QByteArrayView passphrase,
                                const SetCipher& cipher);

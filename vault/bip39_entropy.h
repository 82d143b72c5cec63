#pragma once

#include "vault/bip39_lists.h"
#include "vault/secret_bytes.h"

#include <QString>

#include <optional>

// The entropy a BIP39 mnemonic encodes (16 to 32 bytes for 12 to 24 words), or nothing when
// its length is not a BIP39 one, a word is outside the list or the checksum does not match.
// The words are typed forms; they are compared as comparableWord.
std::optional<SecretBytes> bip39Entropy(const Bip39List& list, const QString& mnemonic);

// The mnemonic of the entropy in the list's words (composed, as displayWord shows them),
// separated by spaces (ideographic spaces for Japanese). Throws std::invalid_argument unless
// the entropy has 16, 20, 24, 28 or 32 bytes.
QString bip39Mnemonic(const Bip39List& list, const SecretBytes& entropy);

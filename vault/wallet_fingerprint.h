#pragma once

#include "vault/secret_bytes.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

// What a wallet derives from a recovery phrase, so that the user can check that the words they
// typed are the words of their wallet: a 12-word checksum lets one wrong word in 16 through, the
// fingerprint none.

// The BIP39 seed: PBKDF2-HMAC-SHA512 of the NFKD phrase, with the salt "mnemonic" followed by the
// NFKD passphrase, 2048 iterations, 64 bytes. The phrase is taken as given (spacing included).
SecretBytes bip39Seed(const QString& phrase, const QString& passphrase);

// The BIP32 master key of a seed: HMAC-SHA512 keyed "Bitcoin seed". Its first 32 bytes are the
// secret key, the last 32 the chain code.
SecretBytes bip32MasterKey(QByteArrayView seed);

// The master key's fingerprint: the first 4 bytes of HASH160 of its compressed secp256k1 public
// key, as 8 lower-case hex digits. Throws std::runtime_error for the seeds (about one in 2^127)
// whose master key BIP32 declares invalid.
QString masterKeyFingerprint(QByteArrayView seed);

// The fingerprint a wallet shows for the typed phrase and BIP39 passphrase, or nothing unless
// every word is in one BIP39 list and the checksum matches. The words are taken as the list
// spells them, joined by single spaces: a wallet restores the list's words, so case, composed or
// decomposed accents and extra whitespace typed here do not change the answer. Throws
// WordListError when a list cannot be read. A few milliseconds of work: run it on a worker.
std::optional<QString> walletFingerprint(const QString& typed, const QString& passphrase);

#pragma once

#include "shares/share_sets.h"
#include "vault/bip39_lists.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// A BIP39 mnemonic shared as its entropy: the shares bring back the same words in the same
// list, and carry no word list of their own.

// Why the mnemonic cannot be split (translated): not 12 to 24 words of one list with a
// matching checksum. Nothing when it can.
std::optional<QString> seedSplitProblem(const QString& mnemonic);

// The texts are wiped when it goes away.
struct SeedShares {
    SeedShares() = default;
    SeedShares(SeedShares&&) = default;
    SeedShares& operator=(SeedShares&&) = default;
    ~SeedShares();

    Bip39Language language = Bip39Language::english; // the list of the phrase's words
    std::vector<QStringList> groups;                 // share mnemonics in member order
};

// The share mnemonics of a new set for the mnemonic's entropy. Throws std::invalid_argument for a
// mnemonic seedSplitProblem refuses or a plan splitPlanProblem refuses, otherwise as
// generateShares.
SeedShares splitSeed(const QString& mnemonic, const SplitPlan& plan, QByteArrayView passphrase);

// The BIP39 mnemonic in the given list's words of the share texts, numbered from 1 in the
// order given. Throws ShareError as readShare and combineShares do, and ShareError (notSeed)
// when the secret is not 16, 20, 24, 28 or 32 bytes long.
QString combineSeed(const QStringList& shareTexts, QByteArrayView passphrase,
                    Bip39Language language = Bip39Language::english);

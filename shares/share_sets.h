#pragma once

#include "shares/share_format.h"
#include "vault/secret_bytes.h"

#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

struct GroupPlan {
    int threshold = 2;
    int count = 3;
};

// How a secret is split: `groupThreshold` of the groups bring it back, each group by
// `threshold` of its `count` members' shares.
struct SplitPlan {
    int groupThreshold = 1;
    std::vector<GroupPlan> groups{GroupPlan{}};
    int exponent = 0;
};

// Why the plan cannot be made (translated), or nothing: 1 to 16 groups, a group threshold of at
// most their number, 1 to 16 shares a group, a threshold of at most its count, and a threshold
// of 1 only for a group of one share (its copies would be the same share). Throws
// std::invalid_argument for an iteration exponent outside 0 to 15, which no user chooses.
std::optional<QString> splitPlanProblem(const SplitPlan& plan);

// The shares of a new set, group by group in member order, extendable, with a random
// identifier. The passphrase must be printable ASCII (isSharePassphrase). Throws
// std::invalid_argument for a plan splitPlanProblem refuses, a secret that is not an even
// number of at least 16 bytes or another passphrase; std::runtime_error when the random source
// fails.
std::vector<std::vector<Share>> generateShares(const SplitPlan& plan, const SecretBytes& secret,
                                               QByteArrayView passphrase);

// The secret of a set from enough of its shares, in any order (more than enough are fine:
// the first ones of each group in the order given are used). The shares are numbered from 1
// in the order given for the errors. Throws ShareError (noShares, differentSets, sameIndex,
// notEnough, digestMismatch).
SecretBytes combineShares(const std::vector<Share>& shares, QByteArrayView passphrase);

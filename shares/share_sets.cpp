/*
 * Makes and combines sets of shares on two levels. Generating encrypts the secret once, splits the
 * result among the groups and splits each group's part among its members. Combining sorts the
 * shares by group, rejects those that do not belong together, recovers enough groups, joins their
 * parts and decrypts last. The shares' header fields carry what this needs, so a set is described
 * by its shares and the passphrase alone.
 */
#include "shares/share_sets.h"

#include "i18n/translate.h"
#include "shares/master_secret_cipher.h"
#include "shares/secret_sharing.h"
#include "shares/share_error.h"
#include "vault/secure_random.h"

#include <algorithm>
#include <stdexcept>

namespace {
constexpr int maxParts = 16;

int randomIdentifier() {
    // Two random bytes with the top bit cleared: ff ff becomes 32767, the largest 15-bit
    // identifier.
    const QByteArray random = secureRandomBytes(2);
    return ((static_cast<unsigned char>(random[0]) << 8) | static_cast<unsigned char>(random[1])) &
           0x7fff;
}

Placeholders pair(int share, int other) {
    return {{QStringLiteral("share"), QString::number(share)},
            {QStringLiteral("other"), QString::number(other)}};
}

// Member thresholds are left out because groups of one set may differ in them; groupsOf compares
// them within a group. Equal value lengths are needed for interpolation.
bool sameSet(const Share& a, const Share& b) {
    return a.identifier == b.identifier && a.form == b.form && a.exponent == b.exponent &&
           a.groupThreshold == b.groupThreshold && a.groupCount == b.groupCount &&
           a.value.size() == b.value.size();
}

// The shares of one group index, by their numbers among those given (from 1).
struct GivenGroup {
    int index = 0;
    std::vector<int> members;
};

// Groups come in the order in which their first share was given. Members are stored as numbers
// from 1, ready for error messages, so looking one up takes 1 off.
std::vector<GivenGroup> groupsOf(const std::vector<Share>& shares) {
    std::vector<GivenGroup> groups;
    for (std::size_t i = 0; i < shares.size(); ++i) {
        const Share& share = shares[i];
        const int number = static_cast<int>(i + 1);
        if (!sameSet(share, shares.front()))
            throw ShareError(ShareProblem::differentSets,
                             translate(QStringLiteral("shares_err_other_set"), pair(number, 1)),
                             number, 0, 1);
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const GivenGroup& g) { return g.index == share.groupIndex; });
        // insert returns an iterator to the new group, which stays valid even if the vector had to
        // move its elements.
        if (group == groups.end())
            group = groups.insert(groups.end(), GivenGroup{share.groupIndex, {}});
        for (const int member : group->members) {
            const Share& other = shares[static_cast<std::size_t>(member - 1)];
            if (other.memberThreshold != share.memberThreshold)
                throw ShareError(
                    ShareProblem::differentSets,
                    translate(QStringLiteral("shares_err_other_set"), pair(number, member)), number,
                    0, member);
            // Giving the same share twice ends here as well, even if the copies are identical:
            // recovery needs distinct indices.
            if (other.memberIndex == share.memberIndex)
                throw ShareError(
                    ShareProblem::sameIndex,
                    translate(QStringLiteral("shares_err_same_index"), pair(number, member)),
                    number, 0, member);
        }
        group->members.push_back(number);
    }
    return groups;
}

ShareError notEnough(int have, int need, bool oneGroup) {
    return ShareError(ShareProblem::notEnough,
                      translate(oneGroup ? QStringLiteral("shares_err_not_enough_shares")
                                         : QStringLiteral("shares_err_not_enough_groups"),
                                {{QStringLiteral("have"), QString::number(have)},
                                 {QStringLiteral("need"), QString::number(need)}}));
}

ShareError digestMismatch() {
    return ShareError(ShareProblem::digestMismatch, translate(QStringLiteral("shares_err_digest")));
}

// Turns a failed digest into an exception. With a threshold of 1 there is no digest to fail.
SecretBytes recovered(int threshold, const std::vector<SharePoint>& points) {
    std::optional<SecretBytes> secret = recoverSecret(threshold, points);
    if (!secret)
        throw digestMismatch();
    return std::move(*secret);
}

SecretBytes copyOf(const SecretBytes& bytes) {
    return SecretBytes(bytes.data(), bytes.size());
}
} // namespace

// Problems in the layout of groups come back as text for the user, the first one found. An
// exponent out of range throws instead.
std::optional<QString> splitPlanProblem(const SplitPlan& plan) {
    const int groups = static_cast<int>(plan.groups.size());
    if (groups < 1 || groups > maxParts)
        return translate(QStringLiteral("shares_plan_groups"));
    if (plan.groupThreshold < 1 || plan.groupThreshold > groups)
        return translate(QStringLiteral("shares_plan_group_threshold"));
    for (const GroupPlan& group : plan.groups) {
        if (group.count < 1 || group.count > maxParts)
            return translate(QStringLiteral("shares_plan_count"));
        if (group.threshold < 1 || group.threshold > group.count)
            return translate(QStringLiteral("shares_plan_threshold"));
        // With a threshold of 1 splitSecret would hand each member the same value, so such a group
        // may have one member only. A group threshold of 1 over several groups is allowed.
        if (group.threshold == 1 && group.count > 1)
            return translate(QStringLiteral("shares_plan_threshold_one"));
    }
    if (plan.exponent < 0 || plan.exponent > 15)
        throw std::invalid_argument("The iteration exponent lies outside 0 to 15");
    return std::nullopt;
}

std::vector<std::vector<Share>> generateShares(const SplitPlan& plan, const SecretBytes& secret,
                                               QByteArrayView passphrase) {
    if (const std::optional<QString> problem = splitPlanProblem(plan))
        throw std::invalid_argument(problem->toStdString());
    const SetCipher cipher{randomIdentifier(), ShareForm::extendable, plan.exponent};
    // The encrypted secret is what gets shared, so even a full set gives back the real one only
    // with the passphrase. An odd length fails here, a secret under 16 bytes in splitSecret.
    const SecretBytes encrypted = encryptMasterSecret(secret, passphrase, cipher);
    const int groupCount = static_cast<int>(plan.groups.size());
    const std::vector<SharePoint> groupShares =
        splitSecret(plan.groupThreshold, groupCount, encrypted);
    std::vector<std::vector<Share>> sets;
    // splitSecret returns its points in index order, so g is both the place in the plan and the
    // group's x. A plan of 1 of 1, 1 of 1 and 3 of 5 gives lists of 1, 1 and 5 shares.
    for (int g = 0; g < groupCount; ++g) {
        const GroupPlan& group = plan.groups[static_cast<std::size_t>(g)];
        std::vector<Share> members;
        for (SharePoint& point :
             splitSecret(group.threshold, group.count, groupShares[static_cast<std::size_t>(g)].y))
            members.push_back({cipher.identifier, cipher.form, cipher.exponent, g,
                               plan.groupThreshold, groupCount, point.x, group.threshold,
                               std::move(point.y)});
        sets.push_back(std::move(members));
    }
    return sets;
}

SecretBytes combineShares(const std::vector<Share>& shares, QByteArrayView passphrase) {
    if (shares.empty())
        throw ShareError(ShareProblem::noShares, translate(QStringLiteral("shares_err_none")));
    const Share& first = shares.front();
    std::vector<SharePoint> groupPoints;
    std::vector<GivenGroup> groups = groupsOf(shares);
    for (const GivenGroup& group : groups) {
        // groupsOf made sure that the members agree on the threshold, so the first one speaks for
        // the group.
        const int threshold =
            shares[static_cast<std::size_t>(group.members.front() - 1)].memberThreshold;
        // Incomplete groups are passed over, and so are complete ones beyond the group threshold,
        // because recoverSecret takes exactly as many points as the threshold.
        if (static_cast<int>(group.members.size()) < threshold ||
            static_cast<int>(groupPoints.size()) == first.groupThreshold)
            continue;
        std::vector<SharePoint> points;
        // Members beyond the threshold are left unused for the same reason; their values are not
        // compared with the rest.
        for (int m = 0; m < threshold; ++m) {
            const Share& member =
                shares[static_cast<std::size_t>(group.members[static_cast<std::size_t>(m)] - 1)];
            points.push_back({member.memberIndex, copyOf(member.value)});
        }
        groupPoints.push_back({group.index, recovered(threshold, points)});
    }
    if (static_cast<int>(groupPoints.size()) < first.groupThreshold) {
        // A set of one group counts shares, other sets count complete groups. With two groups
        // needed, one complete and one holding 2 of 3, the message says 1 of 2.
        if (first.groupCount == 1)
            throw notEnough(static_cast<int>(shares.size()), first.memberThreshold, true);
        throw notEnough(static_cast<int>(groupPoints.size()), first.groupThreshold, false);
    }
    // Each group passed its own digest check, if it has one; this second recovery checks that the
    // groups fit together.
    const SecretBytes encrypted = recovered(first.groupThreshold, groupPoints);
    // The first share's fields can stand for the set because sameSet found them equal in the
    // others.
    return decryptMasterSecret(encrypted, passphrase,
                               {first.identifier, first.form, first.exponent});
}

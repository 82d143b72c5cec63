/*
 * Generates whole share sets from a plan, picks shares out of them and combines the picks.
 * Recovery works on two levels: enough members rebuild a group, and enough groups rebuild the
 * secret, which the passphrase then decrypts. The failure cases start from valid sets and disturb
 * one thing at a time, so that each leads to one expected ShareProblem and the places of the
 * shares involved.
 */
#include "shares/share_error.h"
#include "shares/share_sets.h"

#include <gtest/gtest.h>

namespace {
// Returns the bytes 1 to 16 on each call, so a test can call it again for the expected value
// instead of keeping the first one.
SecretBytes sampleSecret() {
    SecretBytes secret(16);
    for (std::size_t i = 0; i < secret.size(); ++i)
        secret.data()[i] = static_cast<unsigned char>(i + 1);
    return secret;
}

// The value starts out empty and is filled from the source's bytes afterwards. Tests change fields
// of the result while the generated set stays as it was.
Share copyOf(const Share& share) {
    Share copy{share.identifier,
               share.form,
               share.exponent,
               share.groupIndex,
               share.groupThreshold,
               share.groupCount,
               share.memberIndex,
               share.memberThreshold,
               {}};
    copy.value = SecretBytes(share.value.data(), share.value.size());
    return copy;
}

// Shares picked as {group, member}.
std::vector<Share> pick(const std::vector<std::vector<Share>>& set,
                        const std::vector<std::pair<int, int>>& picks) {
    // The order of the picks is kept, because errors report a share by its place in this list,
    // counted from 1.
    std::vector<Share> shares;
    for (const auto& [group, member] : picks)
        shares.push_back(
            copyOf(set[static_cast<std::size_t>(group)][static_cast<std::size_t>(member)]));
    return shares;
}

// Hands the ShareError back so that the caller can inspect it. If combining succeeds, the
// runtime_error escapes and fails the test; any other exception type passes through as well.
ShareError errorCombining(const std::vector<Share>& shares) {
    try {
        combineShares(shares, "");
    } catch (const ShareError& error) {
        return error;
    }
    throw std::runtime_error("the shares were combined");
}

// 2 of 3 family shares or 3 of 5 friends' shares, 2 of the groups needed, plus a group of one.
const SplitPlan familyAndFriends{2, {{2, 3}, {3, 5}, {1, 1}}, 0};

TEST(ShareSetsTest, SharesAreExtendableAndNumberedGroupByGroup) {
    const auto set = generateShares(familyAndFriends, sampleSecret(), "");
    // Must stop the test on a wrong size, since the loop below indexes groups 0 to 2.
    ASSERT_EQ(set.size(), 3u);
    for (int g = 0; g < 3; ++g)
        for (int m = 0; m < static_cast<int>(set[static_cast<std::size_t>(g)].size()); ++m) {
            const Share& share = set[static_cast<std::size_t>(g)][static_cast<std::size_t>(m)];
            EXPECT_EQ(share.form, ShareForm::extendable);
            EXPECT_EQ(share.identifier, set[0][0].identifier);
            EXPECT_EQ(share.groupIndex, g);
            EXPECT_EQ(share.memberIndex, m);
            EXPECT_EQ(share.groupThreshold, 2);
            EXPECT_EQ(share.groupCount, 3);
            // The group fields are the same on every share, but this one follows the share's own
            // group: 2, 3 or 1.
            EXPECT_EQ(share.memberThreshold,
                      familyAndFriends.groups[static_cast<std::size_t>(g)].threshold);
        }
}

TEST(ShareSetsTest, EnoughGroupsInAnyOrderGiveTheSecretBack) {
    const auto set = generateShares(familyAndFriends, sampleSecret(), "pass phrase");
    // Each row completes at least two groups. In the second, members 4, 0 and 2 of group 1 are
    // interleaved with two members of group 0, so shares need not arrive sorted or grouped.
    const std::vector<std::vector<std::pair<int, int>>> enough{
        {{0, 0}, {0, 2}, {2, 0}},
        {{1, 4}, {0, 1}, {1, 0}, {0, 0}, {1, 2}},
        {{2, 0}, {1, 1}, {1, 3}, {1, 0}},
        // More than enough: the extra shares are left out.
        {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 0}},
    };
    for (const auto& picks : enough) {
        // The rows hold 3, 5, 4 and 8 picks, so the size alone identifies the failing one.
        SCOPED_TRACE(picks.size());
        EXPECT_EQ(combineShares(pick(set, picks), "pass phrase").view(), sampleSecret().view());
    }
    // The passphrase is never checked: another one gives another secret.
    EXPECT_NE(combineShares(pick(set, enough[0]), "other").view(), sampleSecret().view());
}

TEST(ShareSetsTest, SetsThatDoNotGiveTheSecretSayWhy) {
    const auto set = generateShares(familyAndFriends, sampleSecret(), "");
    // Same plan and same secret as the first set, so a mix of the two cannot be told apart by
    // thresholds or counts.
    const auto other = generateShares(familyAndFriends, sampleSecret(), "");
    struct Case {
        const char* name;
        std::vector<Share> shares;
        ShareProblem problem;
        // Places count from 1, and 0 means that no particular share is named.
        int share;
        int otherShare;
    };
    std::vector<Case> cases;
    cases.push_back({"none", {}, ShareProblem::noShares, 0, 0});
    // Group 0 is complete with two shares, but group 1 has two of the three it needs, so only one
    // of the two required groups can be rebuilt.
    cases.push_back({"one group short", pick(set, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}),
                     ShareProblem::notEnough, 0, 0});
    cases.push_back({"one share of a group", pick(set, {{0, 0}}), ShareProblem::notEnough, 0, 0});
    // The third share repeats the first, so the later one is reported, with the earlier one as its
    // counterpart.
    cases.push_back({"a copy", pick(set, {{0, 0}, {1, 2}, {0, 0}}), ShareProblem::sameIndex, 3, 1});
    std::vector<Share> mixed = pick(set, {{0, 0}});
    mixed.push_back(copyOf(other[0][1]));
    // Another set's identifier: whatever else they share, they are told apart.
    cases.push_back({"another set", std::move(mixed), ShareProblem::differentSets, 2, 1});
    std::vector<Share> sameIdentifier = pick(set, {{0, 0}, {2, 0}});
    sameIdentifier.push_back(copyOf(other[0][1]));
    // With the identifier overwritten, all the fields agree and group 0 reaches its threshold of 2
    // with values from two different splits. Only the digest reveals this, and it cannot say which
    // share is foreign.
    sameIdentifier.back().identifier = set[0][0].identifier;
    cases.push_back({"another set under the same identifier", std::move(sameIdentifier),
                     ShareProblem::digestMismatch, 0, 0});
    std::vector<Share> memberThreshold = pick(set, {{0, 0}, {0, 1}});
    // Share 1 still says 2, so two members of one group now disagree about how many are needed.
    memberThreshold[1].memberThreshold = 3;
    cases.push_back({"a member threshold that differs in a group", std::move(memberThreshold),
                     ShareProblem::differentSets, 2, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ShareError error = errorCombining(c.shares);
        EXPECT_EQ(error.problem(), c.problem) << error.what();
        // These shares are given as parsed objects; the trouble lies in how they fit together, not
        // in reading one of them.
        EXPECT_FALSE(error.unreadable());
        EXPECT_EQ(error.share(), c.share);
        EXPECT_EQ(error.otherShare(), c.otherShare);
    }
}

TEST(ShareSetsTest, PlansThatCannotBeMadeAreRefusedWithAReason) {
    // Every plan breaks a single rule. The 17 groups, for instance, are each a valid 1 of 1, so
    // only their number is wrong.
    const std::vector<std::pair<const char*, SplitPlan>> refused{
        {"no group", {1, {}, 0}},
        {"17 groups", {1, std::vector<GroupPlan>(17, GroupPlan{1, 1}), 0}},
        {"more groups needed than made", {2, {{2, 3}}, 0}},
        {"no group needed", {0, {{2, 3}}, 0}},
        {"17 shares", {1, {{2, 17}}, 0}},
        {"more shares needed than made", {1, {{4, 3}}, 0}},
        {"a threshold of 1 among several", {1, {{1, 3}}, 0}},
    };
    for (const auto& [name, plan] : refused) {
        SCOPED_TRACE(name);
        // Both paths are checked: the query that reports a problem and the generator that must
        // refuse the same plan.
        EXPECT_TRUE(splitPlanProblem(plan));
        EXPECT_THROW(generateShares(plan, sampleSecret(), ""), std::invalid_argument);
    }
    // The accepted edges: a threshold of 1 is fine when the group has just one share, and 16
    // shares are allowed where 17 are not.
    EXPECT_FALSE(splitPlanProblem({1, {{1, 1}}, 0}));
    EXPECT_FALSE(splitPlanProblem({1, {{16, 16}}, 0}));
}
} // namespace

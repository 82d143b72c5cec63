/*
 * Splits known secrets into points and checks what recoverSecret makes of different selections of
 * them. A selection has three outcomes: the secret for enough matching points, an empty optional
 * for points that do not belong together, and an exception for a repeated point. Selections are
 * built apart from the original shares, so a test can alter them freely.
 */
#include "shares/secret_sharing.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
SecretBytes patterned(std::size_t size) {
    SecretBytes bytes(size);
    // Bytes fall by 7 from 255, so byte 31 is 38: in the sizes used here nothing wraps and no two
    // bytes are equal.
    for (std::size_t i = 0; i < size; ++i)
        bytes.data()[i] = static_cast<unsigned char>(255 - i * 7);
    return bytes;
}

// The indices are positions in the vector, not x values, and may repeat; the result keeps their
// order.
std::vector<SharePoint> subset(const std::vector<SharePoint>& shares,
                               const std::vector<int>& indices) {
    std::vector<SharePoint> chosen;
    for (const int i : indices)
        chosen.push_back({shares[static_cast<std::size_t>(i)].x,
                          SecretBytes(shares[static_cast<std::size_t>(i)].y.data(),
                                      shares[static_cast<std::size_t>(i)].y.size())});
    return chosen;
}

// Every subset of `threshold` shares, in every order of the indices it holds.
TEST(SecretSharingTest, AnyThresholdOfTheSharesGivesTheSecretBack) {
    const SecretBytes secret = patterned(32);
    for (const auto& [threshold, count] :
         std::vector<std::pair<int, int>>{{2, 3}, {3, 5}, {5, 5}}) {
        // Packs both numbers into one for the failure message: 3 of 5 shows as 305.
        SCOPED_TRACE(threshold * 100 + count);
        const std::vector<SharePoint> shares = splitSecret(threshold, count, secret);
        ASSERT_EQ(shares.size(), static_cast<std::size_t>(count));
        std::vector<bool> mask(static_cast<std::size_t>(count), false);
        // prev_permutation visits every arrangement only when it starts from the greatest one,
        // with all the true values in front. For 3 of 5 that makes 10 passes.
        std::fill(mask.begin(), mask.begin() + threshold, true);
        do {
            std::vector<int> chosen;
            // Walks down from the highest index, so a mask of 1, 1, 0 hands over share 1 before
            // share 0.
            for (int i = count - 1; i >= 0; --i)
                if (mask[static_cast<std::size_t>(i)])
                    chosen.push_back(i);
            const std::optional<SecretBytes> recovered =
                recoverSecret(threshold, subset(shares, chosen));
            // Must be an ASSERT: the next line dereferences the optional.
            ASSERT_TRUE(recovered);
            EXPECT_EQ(recovered->view(), secret.view());
        } while (std::prev_permutation(mask.begin(), mask.end()));
    }
}

TEST(SecretSharingTest, SplitsAreRandomAndAChangedOrForeignShareIsCaught) {
    const SecretBytes secret = patterned(16);
    const std::vector<SharePoint> shares = splitSecret(3, 4, secret);
    // Two different splits of one secret share no value: the shares are random.
    EXPECT_NE(splitSecret(3, 4, secret)[0].y.view(), shares[0].y.view());
    std::vector<SharePoint> changed = subset(shares, {0, 1, 2});
    // One flipped bit in one of three shares is enough to make recovery return nothing.
    changed[1].y.data()[5] ^= 0x01;
    EXPECT_FALSE(recoverSecret(3, changed));
    // A share of another split of the same secret does not combine with these.
    std::vector<SharePoint> mixed = subset(shares, {0, 1});
    mixed.push_back(std::move(subset(splitSecret(3, 4, secret), {2}).front()));
    EXPECT_FALSE(recoverSecret(3, mixed));
}

TEST(SecretSharingTest, AThresholdOfOneCopiesTheSecret) {
    const SecretBytes secret = patterned(16);
    for (const SharePoint& share : splitSecret(1, 1, secret))
        EXPECT_EQ(share.y.view(), secret.view());
}

TEST(SecretSharingTest, RefusesImpossibleSplits) {
    const SecretBytes secret = patterned(16);
    EXPECT_THROW(splitSecret(0, 3, secret), std::invalid_argument);
    EXPECT_THROW(splitSecret(4, 3, secret), std::invalid_argument);
    EXPECT_THROW(splitSecret(2, 17, secret), std::invalid_argument);
    EXPECT_THROW(splitSecret(2, 3, patterned(14)), std::invalid_argument);
    EXPECT_THROW(splitSecret(2, 3, patterned(17)), std::invalid_argument);
    // The same point twice meets the threshold in number but not in distinct x values, and this
    // throws instead of returning an empty optional.
    std::vector<SharePoint> twice = subset(splitSecret(2, 3, secret), {0, 0});
    EXPECT_THROW(recoverSecret(2, twice), std::invalid_argument);
}
} // namespace

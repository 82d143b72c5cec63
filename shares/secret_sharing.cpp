/*
 * Splits a byte string into points of random polynomials over GF(256), one polynomial per byte
 * position, and recovers it from as many points as the threshold. Splitting fixes the polynomials
 * by random points, a digest point and the secret's point, then evaluates them at the share
 * indices. Recovering evaluates the given points at the secret's and the digest's index and
 * compares the digest with one computed afresh. With a threshold of 1 there are no polynomials and
 * no digest, so a changed share goes unnoticed there.
 */
#include "shares/secret_sharing.h"

#include "lock/wipe.h"
#include "vault/constant_time.h"
#include "vault/hmac.h"
#include "vault/secure_random.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace {
constexpr int digestIndex = 254;
constexpr int secretIndex = 255;
constexpr std::size_t digestSize = 4;
// Share indices thus run from 0 to 15 and never meet the two reserved ones, 254 and 255.
constexpr int maxShares = 16;

// Logarithms and powers of the generator 3 in GF(256) modulo x^8 + x^4 + x^3 + x + 1.
struct FieldTables {
    std::array<std::uint8_t, 255> exp{};
    std::array<std::uint8_t, 256> log{};

    // Walks through the powers of 3: exp starts 1, 3, 5, 15, so log[3] = 1 and log[5] = 2.
    // Multiplying is adding logarithms modulo 255: 3 times 5 is exp[1 + 2] = 15. Zero is no power
    // of 3, so log[0] has no meaning and callers must keep zeros away from it.
    constexpr FieldTables() {
        unsigned value = 1;
        for (unsigned power = 0; power < 255; ++power) {
            exp[power] = static_cast<std::uint8_t>(value);
            log[value] = static_cast<std::uint8_t>(power);
            value ^= value << 1; // times 3
            // A ninth bit is folded back into a byte: 0xff times 3 is 0x101, which becomes 0x1a.
            if (value & 0x100)
                value ^= 0x11b;
        }
    }
};
constexpr FieldTables field;

SecretBytes randomSecret(std::size_t size) {
    QByteArray random = secureRandomBytes(static_cast<int>(size));
    WipeOnExit wipeRandom(random);
    return SecretBytes(random.constData(), size);
}

// The values at x of the polynomials through the points (Lagrange). Each point's weight is the
// product of (x - xj) / (xi - xj), summed in the log domain; subtraction is XOR.
SecretBytes interpolate(int x, const std::vector<const SharePoint*>& points) {
    // A point already at x is the answer. Returning here also keeps x ^ other->x below from being
    // 0, which has no logarithm.
    for (const SharePoint* point : points)
        if (point->x == x)
            return SecretBytes(point->y.data(), point->y.size());
    const std::size_t size = points.front()->y.size();
    for (const SharePoint* point : points)
        if (point->y.size() != size)
            throw std::invalid_argument("Shares of different lengths");
    SecretBytes result(size);
    for (const SharePoint* point : points) {
        int logWeight = 0;
        for (const SharePoint* other : points) {
            if (other == point)
                continue;
            if (other->x == point->x)
                throw std::invalid_argument("Two shares have the same index");
            // Adding 255 keeps the term positive without changing it modulo 255. For points at 0
            // and 1 evaluated at 2, the first weighs (2 ^ 1) / (0 ^ 1) = 3, with logarithm 1 - 0 +
            // 255 = 256, which is 1 modulo 255.
            logWeight += field.log[x ^ other->x] - field.log[point->x ^ other->x] + 255;
        }
        logWeight %= 255;
        // Zero bytes add nothing to the sum and are skipped, as they have no logarithm.
        for (std::size_t k = 0; k < size; ++k)
            if (point->y.data()[k] != 0)
                result.data()[k] ^= field.exp[(field.log[point->y.data()[k]] + logWeight) % 255];
    }
    return result;
}

// The digest point is 4 bytes of HMAC followed by the random bytes that went into it, so
// recoverSecret can compute it again from the point itself. For a 16-byte secret the random part
// has 12 bytes, which makes the point as long as the secret.
SecretBytes digestOf(const SecretBytes& secret, const unsigned char* random, std::size_t size) {
    SecretBytes digest(digestSize + size);
    const SecretBytes mac =
        hmacSha256(QByteArrayView(random, static_cast<qsizetype>(size)), secret.view());
    std::memcpy(digest.data(), mac.data(), digestSize);
    std::memcpy(digest.data() + digestSize, random, size);
    return digest;
}
} // namespace

std::vector<SharePoint> splitSecret(int threshold, int count, const SecretBytes& secret) {
    if (threshold < 1 || threshold > count || count > maxShares)
        throw std::invalid_argument("A sharing needs 1 <= threshold <= count <= 16");
    if (secret.size() < 16 || secret.size() % 2 != 0)
        throw std::invalid_argument("A shared secret needs at least 16 bytes, an even number");
    std::vector<SharePoint> shares;
    if (threshold == 1) {
        for (int x = 0; x < count; ++x)
            shares.push_back({x, SecretBytes(secret.data(), secret.size())});
        return shares;
    }
    const SecretBytes random = randomSecret(secret.size() - digestSize);
    std::vector<SharePoint> base;
    // With the digest and the secret these make exactly `threshold` points, enough to fix the
    // polynomials. A threshold of 3 draws one random point, a threshold of 2 none. The random
    // points come out again as the first shares.
    for (int x = 0; x < threshold - 2; ++x)
        base.push_back({x, randomSecret(secret.size())});
    base.push_back({digestIndex, digestOf(secret, random.data(), random.size())});
    base.push_back({secretIndex, SecretBytes(secret.data(), secret.size())});
    // The pointers are taken once `base` is complete, because a growing vector would move its
    // elements.
    std::vector<const SharePoint*> points;
    for (const SharePoint& point : base)
        points.push_back(&point);
    for (int x = 0; x < count; ++x)
        shares.push_back({x, interpolate(x, points)});
    return shares;
}

std::optional<SecretBytes> recoverSecret(int threshold, const std::vector<SharePoint>& points) {
    if (points.empty() || static_cast<int>(points.size()) != threshold)
        throw std::invalid_argument("Recovering a secret needs exactly `threshold` shares");
    if (threshold == 1)
        return SecretBytes(points.front().y.data(), points.front().y.size());
    std::vector<const SharePoint*> used;
    for (const SharePoint& point : points)
        used.push_back(&point);
    SecretBytes secret = interpolate(secretIndex, used);
    const SecretBytes digest = interpolate(digestIndex, used);
    // The digest point splits after its fourth byte, so the shares' values must be at least that
    // long.
    const SecretBytes expected =
        digestOf(secret, digest.data() + digestSize, digest.size() - digestSize);
    if (!sameBytesInConstantTime(QByteArrayView(expected.data(), digestSize),
                                 QByteArrayView(digest.data(), digestSize)))
        return std::nullopt;
    return secret;
}

/*
 * Pins down what identifies a sealed packet: a digest over the decoded salt, nonce, ciphertext and
 * tag. guardTargetOf pairs that digest with the packet's id, and both come from the shared sample
 * packet, edited one way at a time. Descriptive fields must leave the digest alone, a change to
 * the sealed bytes must alter it, and undecodable text must give no digest.
 */
#include "vault/guard_target.h"

#include "tests/fakes/qstring_printer.h"
#include "tests/vault/sample_packet.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Edit {
    const char* name;
    std::function<void(SeedPacket&)> apply;
};

// The digest names the records of users' machines: its bytes are fixed, computed apart from
// this code (length-framed SHA-256 with Python's hashlib).
TEST(SealedContentDigestTest, IsTheFramedHashOfTheDecodedSealedFields) {
    const GuardTarget target = guardTargetOf(samplePacket());
    EXPECT_EQ(target.id, samplePacket().id);
    EXPECT_EQ(target.content,
              QStringLiteral("e9376e3985206e4535da6c9bacafc38757a8f0c48777cd2f510200ac5c9526e0"));
}

TEST(SealedContentDigestTest, FollowsTheSealedBytesAndNothingElse) {
    // Two empty results would also compare equal below; the fixed digest in the test above shows
    // that the sample does yield a value.
    const std::optional<QString> original = sealedContentDigest(samplePacket());
    const Edit sameContent[] = {
        {"another Id", [](SeedPacket& p) { p.id = QStringLiteral("edited"); }},
        {"no Id", [](SeedPacket& p) { p.id.clear(); }},
        {"label", [](SeedPacket& p) { p.label = QStringLiteral("other"); }},
        {"creation time", [](SeedPacket& p) { p.createdUtc = QStringLiteral("2026"); }},
        {"iterations", [](SeedPacket& p) { p.kdfIterations = 600001; }},
    };
    for (const Edit& edit : sameContent) {
        SeedPacket packet = samplePacket();
        edit.apply(packet);
        EXPECT_EQ(sealedContentDigest(packet), original) << edit.name;
    }
    const Edit otherContent[] = {
        {"salt", [](SeedPacket& p) { p.salt = QStringLiteral("c2FsdQ=="); }},
        {"nonce", [](SeedPacket& p) { p.nonce = QStringLiteral("bm9uY2Y="); }},
        {"ciphertext", [](SeedPacket& p) { p.ciphertext = QStringLiteral("Y3U="); }},
        {"tag", [](SeedPacket& p) { p.tag = QStringLiteral("dGFo"); }},
        {"last salt byte moved into the nonce",
         [](SeedPacket& p) {
             // "salt" + "nonce" becomes "sal" + "tnonce". Joined without lengths both give
             // "saltnonce", so the digests differ only because each field's length is hashed too.
             p.salt = QStringLiteral("c2Fs");
             p.nonce = QStringLiteral("dG5vbmNl");
         }},
    };
    for (const Edit& edit : otherContent) {
        SeedPacket packet = samplePacket();
        edit.apply(packet);
        const std::optional<QString> digest = sealedContentDigest(packet);
        // Needed before the comparison: an empty result also differs from the original and would
        // pass EXPECT_NE.
        ASSERT_TRUE(digest) << edit.name;
        EXPECT_NE(digest, original) << edit.name;
    }
}

TEST(SealedContentDigestTest, TheSameBytesSpelledUrlSafeShareTheDigest) {
    SeedPacket standard = samplePacket();
    // 24 characters without padding, 18 bytes. The other spelling puts - for + and _ for /, so the
    // decoded bytes are the same.
    standard.ciphertext = QStringLiteral("+//++//++//++//++//++//+");
    SeedPacket urlSafe = samplePacket();
    urlSafe.ciphertext = QStringLiteral("-__--__--__--__--__--__-");
    EXPECT_EQ(sealedContentDigest(urlSafe), sealedContentDigest(standard));
}

TEST(SealedContentDigestTest, NothingWhenAFieldIsNotBase64) {
    for (QString SeedPacket::*field :
         {&SeedPacket::salt, &SeedPacket::nonce, &SeedPacket::ciphertext, &SeedPacket::tag}) {
        SeedPacket packet = samplePacket();
        // The space and the ! belong to neither base64 alphabet. A decoder that skips such
        // characters, as QByteArray::fromBase64 does by default, would let a digest through here.
        packet.*field = QStringLiteral("not base64!");
        EXPECT_EQ(sealedContentDigest(packet), std::nullopt);
        EXPECT_EQ(guardTargetOf(packet).content, std::nullopt);
    }
}
} // namespace

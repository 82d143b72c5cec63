#include "vault/guard_target.h"

#include "tests/fakes/qstring_printer.h"
#include "vault/seed_packet.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

SeedPacket sealedPacket() {
    SeedPacket packet;
    packet.salt = QStringLiteral("AAECAwQFBgcICQoLDA0ODw==");
    packet.nonce = QStringLiteral("qqqqqqqqqqqqqqqq");
    packet.ciphertext = QStringLiteral("c2VhbGVkIHdvcmRz");
    packet.tag = QStringLiteral("EREREREREREREREREREREQ==");
    packet.createdUtc = QStringLiteral("2025-03-14T09:26:53.589793Z");
    packet.label = QStringLiteral("L");
    packet.id = QStringLiteral("3f2a9c1e-0000-4000-8000-000000000000");
    return packet;
}

struct Edit {
    const char* name;
    std::function<void(SeedPacket&)> apply;
};

// The digest names the records of users' machines: its bytes are fixed, computed apart from
// this code (length-framed SHA-256 with Python's hashlib).
TEST(SealedContentDigestTest, IsTheFramedHashOfTheDecodedSealedFields) {
    const GuardTarget target = guardTargetOf(sealedPacket());
    EXPECT_EQ(target.id, sealedPacket().id);
    EXPECT_EQ(target.content,
              QStringLiteral("ca6bd790fb19e9eabfc236b1abd6e66f1c30b3c654fe54745a121b9f104bdf15"));
}

TEST(SealedContentDigestTest, FollowsTheSealedBytesAndNothingElse) {
    const std::optional<QString> original = sealedContentDigest(sealedPacket());
    const Edit sameContent[] = {
        {"another Id", [](SeedPacket& p) { p.id = QStringLiteral("edited"); }},
        {"no Id", [](SeedPacket& p) { p.id.clear(); }},
        {"label", [](SeedPacket& p) { p.label = QStringLiteral("other"); }},
        {"creation time", [](SeedPacket& p) { p.createdUtc = QStringLiteral("2026"); }},
        {"iterations", [](SeedPacket& p) { p.kdfIterations = 600001; }},
    };
    for (const Edit& edit : sameContent) {
        SeedPacket packet = sealedPacket();
        edit.apply(packet);
        EXPECT_EQ(sealedContentDigest(packet), original) << edit.name;
    }
    const Edit otherContent[] = {
        {"salt", [](SeedPacket& p) { p.salt = QStringLiteral("AQECAwQFBgcICQoLDA0ODw=="); }},
        {"nonce", [](SeedPacket& p) { p.nonce = QStringLiteral("qqqqqqqqqqqqqqqr"); }},
        {"ciphertext", [](SeedPacket& p) { p.ciphertext = QStringLiteral("c2VhbGVkIHdvcmRy"); }},
        {"tag", [](SeedPacket& p) { p.tag = QStringLiteral("EBEREREREREREREREREREQ=="); }},
        {"last salt byte moved into the nonce",
         [](SeedPacket& p) {
             p.salt = QStringLiteral("AAECAwQFBgcICQoLDA0O");
             p.nonce = QStringLiteral("D6qqqqqqqqqqqqqqqg==");
         }},
    };
    for (const Edit& edit : otherContent) {
        SeedPacket packet = sealedPacket();
        edit.apply(packet);
        const std::optional<QString> digest = sealedContentDigest(packet);
        ASSERT_TRUE(digest) << edit.name;
        EXPECT_NE(digest, original) << edit.name;
    }
}

TEST(SealedContentDigestTest, TheSameBytesSpelledUrlSafeShareTheDigest) {
    SeedPacket standard = sealedPacket();
    standard.ciphertext = QStringLiteral("+//++//++//++//++//++//+");
    SeedPacket urlSafe = sealedPacket();
    urlSafe.ciphertext = QStringLiteral("-__--__--__--__--__--__-");
    EXPECT_EQ(sealedContentDigest(urlSafe), sealedContentDigest(standard));
}

TEST(SealedContentDigestTest, NothingWhenAFieldIsNotBase64) {
    for (QString SeedPacket::*field :
         {&SeedPacket::salt, &SeedPacket::nonce, &SeedPacket::ciphertext, &SeedPacket::tag}) {
        SeedPacket packet = sealedPacket();
        packet.*field = QStringLiteral("not base64!");
        EXPECT_EQ(sealedContentDigest(packet), std::nullopt);
        EXPECT_EQ(guardTargetOf(packet).content, std::nullopt);
    }
}
} // namespace

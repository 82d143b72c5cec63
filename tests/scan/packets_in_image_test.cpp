#include "scan/packets_in_image.h"

#include "browse/qr_png.h"
#include "vault/seed_packet.h"

#include <gtest/gtest.h>

namespace {

SeedPacket packet(const QString& label) {
    SeedPacket packet;
    packet.salt = QStringLiteral("q3Jk0lTzX2m9bW1cYp4eRA==");
    packet.nonce = QStringLiteral("5mYcB8kq2TjVw0aL");
    packet.tag = QStringLiteral("Vf0c2Jt1Hq9xPz7yKk3mNA==");
    packet.ciphertext = QStringLiteral("xT4b9Qm2Lr8vZc1Nf6Hs0Kw3Yp7Ue5Ja2Gd9Bi4Ol6Tq1Xn8Rv3Mz0");
    packet.createdUtc = QStringLiteral("2025-03-14T09:26:53.589793Z");
    packet.label = label;
    packet.id = QStringLiteral("3f2a9c1e-7b4d-4e21-9a6f-0c8d2e5b7a13");
    return packet;
}

TEST(PacketsInImageTest, APngOfAPacketQrGivesThePacketText) {
    const QString text = packetJsonText(packet(QStringLiteral("Coffre Éléonore")));
    const QList<FoundPacket> found = findPacketsInImage(renderQrPng(text, 400));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].text, text);
}

} // namespace

/*
 * Checks which texts parsePacketString turns into a packet and which exception it throws for the
 * others. One JSON text feeds both lists, passed raw, broken up by separators, or wrapped in
 * base64 behind a QMv1: or QMv2: prefix. An accepted form must give that same JSON back through
 * packetJsonText.
 */
#include "vault/packet_strings.h"

#include <gtest/gtest.h>

namespace {
// The keys stand in the order packetJsonText writes them, without spaces, because the result is
// compared with this text character by character. The accented label makes a wrong text encoding
// show.
const QString packetJson = QStringLiteral(
    R"({"Version":2,"Algorithm":"AES-256-GCM","Kdf":"PBKDF2-SHA512","KdfIterations":1000,)"
    R"("Salt":"AAECAwQFBgcICQoLDA0ODw==","Nonce":"AAECAwQFBgcICQoL","Tag":"AAECAwQFBgcICQoLDA0ODw==",)"
    R"("Ciphertext":"aGVsbG8=","CreatedUtc":"2025-03-14T09:26:53.589Z","Label":"Été","Id":"abc"})");

QString legacy(const QString& prefix, const QString& json) {
    return prefix + QString::fromLatin1(json.toUtf8().toBase64(QByteArray::Base64UrlEncoding));
}

// The separator also follows the last piece: "abcdefg" with n 3 and "-" gives "abc-def-g-". n must
// be above zero, or the loop does not advance.
QString everyNChars(const QString& text, int n, const QString& separator) {
    QString result;
    for (int i = 0; i < text.size(); i += n)
        result += text.mid(i, n) + separator;
    return result;
}

TEST(ParsePacketStringTest, AcceptedForms) {
    const QString url = legacy(QStringLiteral("QMv2:"), packetJson);
    const QStringList accepted = {
        packetJson,
        QStringLiteral("   ") + packetJson + QStringLiteral("\n\n"),
        everyNChars(packetJson, 7, QStringLiteral("\r\n")),
        everyNChars(packetJson, 5, QStringLiteral("\n")),
        everyNChars(packetJson, 3, QStringLiteral("\r")),
        legacy(QStringLiteral("QMv1:"), packetJson),
        url,
        QStringLiteral("QMv2:") + everyNChars(url.mid(5), 4, QStringLiteral(" \t")),
        QStringLiteral("QMv2:") + everyNChars(url.mid(5), 10, QStringLiteral("\r\n")),
        // The standard alphabet is taken too.
        QStringLiteral("QMv2:") + QString::fromLatin1(packetJson.toUtf8().toBase64()),
    };
    for (const QString& text : accepted) {
        const SeedPacket packet = parsePacketString(text);
        EXPECT_EQ(packet.label, QStringLiteral("Été")) << text.toStdString();
        EXPECT_EQ(packet.kdfIterations, 1000);
        EXPECT_EQ(packetJsonText(packet), packetJson);
    }
}

TEST(ParsePacketStringTest, RefusedForms) {
    const QString url = legacy(QStringLiteral("QMv2:"), packetJson);
    // The added space changes the byte count so that the base64 ends in padding, which the
    // assertion confirms. JSON allows that space, so the stripped padding is what gets the text
    // refused.
    QString unpadded = legacy(QStringLiteral("QMv2:"), packetJson + QStringLiteral(" "));
    ASSERT_TRUE(unpadded.endsWith(QLatin1Char('=')));
    while (unpadded.endsWith(QLatin1Char('=')))
        unpadded.chop(1);
    struct Case {
        QString text;
        bool invalidPayload;
    };
    // The flag follows how the text begins. Without an opening brace or an exact prefix ("qmv2:"
    // does not count) InvalidPayloadError is expected. With a right beginning but bad content,
    // such as 1e400, too large for a double, or the byte 0xFF, which is not UTF-8, it is
    // PacketFormatError.
    const Case cases[] = {
        {QString(), true},
        {QStringLiteral("hello"), true},
        {QStringLiteral("qmv2:") + url.mid(5), true},
        {QStringLiteral("[") + packetJson + QStringLiteral("]"), true},
        {QStringLiteral("{\"Salt\":"), false},
        {QStringLiteral("{\"Salt\":\"AA==\",\"Nonce\":\"AA==\",\"Tag\":\"AA==\","
                        "\"Ciphertext\":\"AA==\",\"Version\":1e400}"),
         false},
        {unpadded, false},
        {QStringLiteral("QMv2:") + url.mid(5) + QStringLiteral("!"), false},
        {QStringLiteral("QMv2:") +
             QString::fromLatin1(QByteArray("{\"Label\":\"\xff\"}").toBase64()),
         false},
        {QStringLiteral("QMv2:") + QString::fromLatin1(QByteArray("[1]").toBase64()), false},
        {QStringLiteral("QMv1:") + QString::fromLatin1(QByteArray("{}").toBase64()), false},
    };
    for (const Case& c : cases) {
        try {
            parsePacketString(c.text);
            ADD_FAILURE() << "accepted: " << c.text.toStdString();
        } catch (const InvalidPayloadError& error) {
            EXPECT_TRUE(c.invalidPayload) << c.text.toStdString();
            EXPECT_STREQ(error.what(), "Payload QR invalide");
        } catch (const PacketFormatError&) {
            EXPECT_FALSE(c.invalidPayload) << c.text.toStdString();
        }
    }
}

// Salt is the absent key; the empty Ciphertext is present.
TEST(ParsePacketStringTest, MissingFieldsKeepTheirError) {
    EXPECT_THROW(
        parsePacketString(QStringLiteral(R"({"Nonce":"AA==","Tag":"AA==","Ciphertext":""})")),
        MissingFieldError);
}
} // namespace

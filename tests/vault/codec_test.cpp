/*
 * Holds the Base64 and strict UTF-8 decoders to tables of accepted and refused input, where a
 * refusal is an empty optional and not a partly decoded result.
 */
#include "vault/base64.h"
#include "vault/utf8.h"

#include <gtest/gtest.h>

namespace {
TEST(Base64Test, AcceptsBothAlphabetsWithPadding) {
    struct Case {
        const char* text;
        QByteArray bytes;
    };
    // Both alphabets may mix in one text: + or - is 62 and / or _ is 63, so 111110 111111 111110
    // 111111 regroups into fb ff bf.
    const Case cases[] = {
        {"", QByteArray()},
        {"AA==", QByteArray(1, '\0')},
        {"AAA=", QByteArray(2, '\0')},
        {"+/+/", QByteArray::fromHex("fbffbf")},
        {"-_-_", QByteArray::fromHex("fbffbf")},
        {"+_-/", QByteArray::fromHex("fbffbf")},
        {"aGVsbG8=", "hello"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeBase64(QString::fromLatin1(c.text)), c.bytes) << c.text;
}

TEST(Base64Test, RefusesAnythingElse) {
    // Bits left over before the padding must be zero: AB== leaves 0001 after its one byte and is
    // refused, while AA== passes.
    for (const char* text :
         {"A", "AA", "AA=", "aGVsbG8", "aGVsbG8==", "AA==AA==", "A===", "====", "AA=A",
          "aGVs bG8=", "aGVs\nbG8=", "aGVsbG8*", "AB==", "AAB=", "\xc3\xa9\x41\x41"}) {
        EXPECT_FALSE(decodeBase64(QString::fromUtf8(text)).has_value()) << text;
    }
}

TEST(Base64Test, EncodesTheStandardAlphabetPadded) {
    EXPECT_EQ(encodeBase64(QByteArray::fromHex("fbff")), QStringLiteral("+/8="));
}

TEST(StrictUtf8Test, RefusesMalformedSequences) {
    // Besides cut-off sequences, these hold overlong forms (c0 af), a surrogate (ed a0 80) and a
    // value past U+10FFFF (f4 90 80 80).
    const char* malformed[] = {
        "\xff",     "\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80",
        "\xe2\x82", "abc\x80",  "\xf0\x9f\x98", "\xc3\x28",     "\xf8\x88\x80\x80\x80",
    };
    for (const char* bytes : malformed) {
        EXPECT_FALSE(decodeUtf8Strict(QByteArrayView(bytes)).has_value())
            << QByteArray(bytes).toHex().constData();
        EXPECT_FALSE(isStrictUtf8(QByteArrayView(bytes))) << QByteArray(bytes).toHex().constData();
    }
}

TEST(StrictUtf8Test, KeepsEveryCharacter) {
    // The length is explicit because of the embedded zero byte: 3 + 3 + 1 + 1 + 2 + 4 = 14. The
    // literal is split so that "abc" is not read as more hex digits.
    const QByteArray text("\xef\xbb\xbf"
                          "abc\0 \xc3\xa9\xf0\x9f\x98\x80",
                          14);
    const auto decoded = decodeUtf8Strict(text);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->toUtf8(), text);
    EXPECT_EQ(decoded->at(0), QChar(0xfeff));
    EXPECT_TRUE(isStrictUtf8(text));
    EXPECT_TRUE(isStrictUtf8(QByteArrayView()));
}
} // namespace

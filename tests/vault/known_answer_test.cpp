/*
 * Runs the AES-GCM, PBKDF2, SHA-256 and HMAC functions against published answers, so that a
 * mistake shared by encryption and decryption cannot hide behind a round trip. The larger suites
 * are Wycheproof JSON fixtures, whose hex fields are decoded into byte arrays or SecretBytes
 * before each call; the short vectors stand in the code. Further tests fix how bad arguments are
 * reported: decryption gives an empty result, while encryption and key derivation throw.
 */
#include "vault/aes_gcm.h"
#include "vault/hmac.h"
#include "vault/pbkdf2.h"
#include "vault/sha256.h"

#include <QFile>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <set>

namespace {
using Json = nlohmann::json;

// The directory is a string literal from the build, joined to "/vault/" at compile time. A missing
// file throws with its name, which is easier to read than the parse error that empty text would
// cause.
Json loadFixture(const char* name) {
    QFile file(QStringLiteral(QUILLMARK_FIXTURES "/vault/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("missing fixture ") + name);
    return Json::parse(file.readAll().toStdString());
}

// An empty JSON string gives an empty array, which the zero-length inputs in the suites rely on. A
// value that is not a string throws.
QByteArray hex(const Json& value) {
    return QByteArray::fromHex(QByteArray::fromStdString(value.get<std::string>()));
}

SecretBytes secret(const QByteArray& bytes) {
    return SecretBytes(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Copies the bytes out so that they can be compared with the decoded fixture values.
QByteArray plain(const SecretBytes& bytes) {
    return bytes.view().toByteArray();
}

// Valid cases are checked in both directions: opening must give the message, and sealing the
// message must give the listed ciphertext and tag. The functions take no associated data and the
// test reads none, so a valid case that carried some would fail to open.
TEST(AesGcmKnownAnswerTest, Wycheproof256BitKeys) {
    const Json suite = loadFixture("wycheproof_aes_gcm_256.json");
    std::set<int> ivSizes;
    int invalidCount = 0;
    for (const Json& group : suite["testGroups"]) {
        ivSizes.insert(group["ivSize"].get<int>());
        for (const Json& test : group["tests"]) {
            SCOPED_TRACE("tcId " + std::to_string(test["tcId"].get<int>()));
            const SecretBytes key = secret(hex(test["key"]));
            const QByteArray iv = hex(test["iv"]);
            const QByteArray msg = hex(test["msg"]);
            const auto opened = aesGcmDecrypt(key, iv, hex(test["ct"]), hex(test["tag"]));
            if (test["result"] == "valid") {
                // ASSERT rather than EXPECT, because the next line dereferences the result.
                ASSERT_TRUE(opened.has_value());
                EXPECT_EQ(plain(*opened), msg);
                const SealedBytes sealed = aesGcmEncrypt(key, iv, secret(msg));
                EXPECT_EQ(sealed.ciphertext, hex(test["ct"]));
                EXPECT_EQ(sealed.tag, hex(test["tag"]));
            } else {
                // A result other than "valid" lands here and must be refused.
                ++invalidCount;
                EXPECT_FALSE(opened.has_value());
            }
        }
    }
    // Sizes are in bits: 96 is the usual 12-byte nonce and 2056 is 257 bytes. The exact set, with
    // the count below, makes a shortened fixture fail instead of passing with fewer checks.
    EXPECT_EQ(ivSizes,
              (std::set<int>{0, 8, 16, 32, 48, 64, 80, 96, 120, 128, 160, 256, 512, 1024, 2056}));
    EXPECT_GT(invalidCount, 20);
}

TEST(AesGcmKnownAnswerTest, RefusesKeysTagsAndNoncesOfTheWrongSize) {
    const SecretBytes key(32);
    const QByteArray nonce(12, '\0');
    const SealedBytes sealed = aesGcmEncrypt(key, nonce, secret("text"));
    // The unchanged arguments open, so the refusals below are due to the one argument that differs
    // in each.
    ASSERT_TRUE(aesGcmDecrypt(key, nonce, sealed.ciphertext, sealed.tag).has_value());
    // 16 bytes would be a proper AES-128 key; the function must still insist on 32.
    EXPECT_FALSE(aesGcmDecrypt(SecretBytes(16), nonce, sealed.ciphertext, sealed.tag));
    // GCM itself permits tags cut to 12 bytes, but a shorter tag is easier to forge, so the full
    // 16 are demanded.
    EXPECT_FALSE(aesGcmDecrypt(key, nonce, sealed.ciphertext, sealed.tag.left(12)));
    EXPECT_FALSE(aesGcmDecrypt(key, QByteArray(), sealed.ciphertext, sealed.tag));
    EXPECT_THROW(aesGcmEncrypt(key, QByteArray(), secret("text")), std::runtime_error);
}

TEST(Pbkdf2KnownAnswerTest, WycheproofHmacSha512) {
    const Json suite = loadFixture("wycheproof_pbkdf2_hmacsha512.json");
    int count = 0;
    for (const Json& group : suite["testGroups"]) {
        for (const Json& test : group["tests"]) {
            SCOPED_TRACE("tcId " + std::to_string(test["tcId"].get<int>()));
            const SecretBytes derived = pbkdf2HmacSha512(hex(test["password"]), hex(test["salt"]),
                                                         test["iterationCount"].get<int>(),
                                                         test["dkLen"].get<std::size_t>());
            EXPECT_EQ(plain(derived), hex(test["dk"]));
            ++count;
        }
    }
    // Without the count, a fixture with empty groups would pass with nothing compared.
    EXPECT_EQ(count, 58);
}

// Published PBKDF2-HMAC-SHA256 vectors (RFC 7914, section 11).
TEST(Pbkdf2KnownAnswerTest, HmacSha256) {
    // 64 bytes are two SHA-256 outputs, so the second PBKDF2 block and its counter are checked as
    // well as the first.
    EXPECT_EQ(
        plain(pbkdf2HmacSha256("passwd", "salt", 1, 64)),
        QByteArray::fromHex("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                            "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"));
    EXPECT_EQ(
        plain(pbkdf2HmacSha256("Password", "NaCl", 80000, 64)),
        QByteArray::fromHex("4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
                            "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d"));
}

TEST(Pbkdf2KnownAnswerTest, RefusesZeroIterationsAndEmptyOutput) {
    EXPECT_THROW(pbkdf2HmacSha512("p", "s", 0, 32), std::invalid_argument);
    // The iteration count is signed, so a negative one has to be caught as well as zero.
    EXPECT_THROW(pbkdf2HmacSha256("p", "s", -5, 32), std::invalid_argument);
    EXPECT_THROW(pbkdf2HmacSha512("p", "s", 1, 0), std::invalid_argument);
}

// Published SHA-256 vectors (FIPS 180-2 examples and the empty message).
TEST(Sha256KnownAnswerTest, PublishedVectors) {
    EXPECT_EQ(sha256(""), QByteArray::fromHex("e3b0c44298fc1c149afbf4c8996fb924"
                                              "27ae41e4649b934ca495991b7852b855"));
    EXPECT_EQ(sha256("abc"), QByteArray::fromHex("ba7816bf8f01cfea414140de5dae2223"
                                                 "b00361a396177a9cb410ff61f20015ad"));
    // 56 bytes: the padding needs at least 9 more, which makes 65 and spills into a second 64-byte
    // block.
    EXPECT_EQ(sha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              QByteArray::fromHex("248d6a61d20638b8e5c026930c3e6039"
                                  "a33ce45964ff2167f6ecedd419db06c1"));
}

// RFC 4231 test cases 2 (short key) and 6 (a key longer than the block, hashed first).
TEST(HmacSha256KnownAnswerTest, PublishedVectors) {
    EXPECT_EQ(hmacSha256("Jefe", "what do ya want for nothing?").view(),
              QByteArray::fromHex("5bdcc146bf60754e6a042426089575c7"
                                  "5a003f089d2739839dec58b964ec3843"));
    EXPECT_EQ(hmacSha256(QByteArray(131, '\xaa'),
                         "Test Using Larger Than Block-Size Key - Hash Key First")
                  .view(),
              QByteArray::fromHex("60e431591ee0b67f0d8a26aacbf5b77f"
                                  "8e0bc6213728c5140546040f0ee37f54"));
}
} // namespace

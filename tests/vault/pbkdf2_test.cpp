/*
 * Compares two PBKDF2 functions, on HMAC-SHA512 and HMAC-SHA256, with OpenSSL's PKCS5_PBKDF2_HMAC.
 * Each function is paired with its OpenSSL digest, so the comparing tests give both sides the same
 * inputs and expect equal bytes. The last test compares no keys: it expects a stop requested
 * beforehand to end the call with an exception.
 */
#include "vault/pbkdf2.h"

#include <openssl/evp.h>

#include <QList>

#include <gtest/gtest.h>

#include <random>

namespace {
using Function = SecretBytes (*)(QByteArrayView, QByteArrayView, int, std::size_t,
                                 const std::stop_token&);
const std::pair<Function, const EVP_MD*> functions[] = {{pbkdf2HmacSha512, EVP_sha512()},
                                                        {pbkdf2HmacSha256, EVP_sha256()}};

// A failed OpenSSL call is reported without ending the test, since gtest's ASSERT macros need a
// function that returns void. Lengths are passed explicitly, so zero bytes inside a random
// password or salt count as data.
QByteArray reference(const EVP_MD* digest, const QByteArray& password, const QByteArray& salt,
                     int iterations, int length) {
    QByteArray out(length, '\0');
    EXPECT_EQ(PKCS5_PBKDF2_HMAC(password.constData(), static_cast<int>(password.size()),
                                reinterpret_cast<const unsigned char*>(salt.constData()),
                                static_cast<int>(salt.size()), iterations, digest, length,
                                reinterpret_cast<unsigned char*>(out.data())),
              1);
    return out;
}

// The engine is taken by reference so that its state moves on; with a copy, successive calls would
// start from the same bytes.
QByteArray randomBytes(std::mt19937& random, int size) {
    QByteArray bytes(size, '\0');
    for (char& b : bytes)
        b = static_cast<char>(random() & 0xFF);
    return bytes;
}

// Both functions agree with OpenSSL's own PBKDF2 for passwords around the block sizes (64 and
// 128 bytes, where HMAC starts hashing the key), empty and non-ASCII inputs, iteration counts
// of 1 and 2 (the first iteration takes another path) and outputs of several blocks.
TEST(Pbkdf2Test, AgreesWithOpenSsl) {
    // The fixed seed gives the same inputs on every run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(20250314);
    const QList<QByteArray> passwords = {
        QByteArray(),
        "password",
        QStringLiteral("pässwörd 🔑").toUtf8(),
        QByteArray(63, 'a'),
        QByteArray(64, 'b'),
        QByteArray(65, 'c'),
        randomBytes(random, 127),
        randomBytes(random, 128),
        randomBytes(random, 129),
        randomBytes(random, 1000),
    };
    const QList<QByteArray> salts = {QByteArray(), "salt", randomBytes(random, 16),
                                     randomBytes(random, 200)};
    std::uniform_int_distribution<int> anyIterations(3, 3000);
    // 200 bytes take four SHA-512 blocks of 64 bytes or seven SHA-256 blocks of 32, the last one
    // cut short.
    std::uniform_int_distribution<int> anyLength(1, 200);
    for (const auto& [function, digest] : functions) {
        for (const QByteArray& password : passwords) {
            for (const QByteArray& salt : salts) {
                for (const int iterations : {1, 2, 1000, anyIterations(random)}) {
                    const int length = anyLength(random);
                    SCOPED_TRACE(testing::Message()
                                 << EVP_MD_get0_name(digest) << " password " << password.size()
                                 << " salt " << salt.size() << " iterations " << iterations
                                 << " length " << length);
                    // The empty braces make a stop token without a stop state, which can never be
                    // triggered. The next test passes a token from a real source instead.
                    EXPECT_EQ(
                        function(password, salt, iterations, static_cast<std::size_t>(length), {})
                            .view()
                            .toByteArray(),
                        reference(digest, password, salt, iterations, length));
                }
            }
        }
    }
}

// The iterations run in runs of a few thousand, with a look at the stop token between two runs;
// counts on either side of those run boundaries give the same keys as OpenSSL.
TEST(Pbkdf2Test, AgreesWithOpenSslAcrossTheStopChecks) {
    std::stop_source neverTriggered;
    for (const auto& [function, digest] : functions) {
        // These are 4096 and twice 4096 with their neighbours. 96 bytes are one and a half SHA-512
        // blocks but exactly three SHA-256 blocks.
        for (const int iterations : {4095, 4096, 4097, 8192, 8193}) {
            SCOPED_TRACE(testing::Message()
                         << EVP_MD_get0_name(digest) << " iterations " << iterations);
            EXPECT_EQ(function("password", "salt", iterations, 96, neverTriggered.get_token())
                          .view()
                          .toByteArray(),
                      reference(digest, "password", "salt", iterations, 96));
        }
    }
}

// The stop is requested before the call, so no timing is involved. A function that ignored the
// token would have to work through a billion iterations first.
TEST(Pbkdf2Test, ATriggeredStopEndsTheDerivation) {
    std::stop_source stop;
    stop.request_stop();
    for (const auto& [function, digest] : functions)
        EXPECT_THROW(function("password", "salt", 1'000'000'000, 32, stop.get_token()),
                     DerivationCancelled)
            << EVP_MD_get0_name(digest);
}
} // namespace

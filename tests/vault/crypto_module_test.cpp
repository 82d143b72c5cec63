/*
 * Checks that the functions handed out by a loaded crypto module agree with the same primitives
 * linked into the test, and that errors keep their type on the way out of the module. CryptoModule
 * takes a path, and functions() returns the table the tests call through. A path that cannot be
 * loaded shows up as an exception from functions(), not from the constructor.
 */
#include "vault/crypto_module.h"

#include "tests/fakes/unloadable_module_paths.h"
#include "vault/hash160.h"
#include "vault/hmac.h"
#include "vault/pbkdf2.h"
#include "vault/secp256k1_key.h"
#include "vault/sha256.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

const QString modulePath = QStringLiteral(QUILLMARK_CRYPTO_MODULE);

// The module's functions are the ones this test links directly, so their answers must match.
TEST(CryptoModuleTest, TheModuleGivesTheSameAnswersAsTheLinkedPrimitives) {
    CryptoModule module(modulePath);
    const CryptoModule::Functions& crypto = module.functions();
    const QByteArray salt("salt");
    // The fifth argument is a stop token. {} makes one with no stop source behind it, so these
    // derivations cannot be cancelled.
    EXPECT_EQ(crypto.pbkdf2HmacSha512("password", salt, 3, 64, {}).view(),
              pbkdf2HmacSha512("password", salt, 3, 64).view());
    EXPECT_EQ(crypto.pbkdf2HmacSha256("password", salt, 3, 32, {}).view(),
              pbkdf2HmacSha256("password", salt, 3, 32).view());

    const SecretBytes key = crypto.pbkdf2HmacSha512("password", salt, 1, 32, {});
    const QByteArray nonce = crypto.secureRandomBytes(12);
    EXPECT_EQ(nonce.size(), 12);
    const SealedBytes sealed = crypto.aesGcmEncrypt(key, nonce, SecretBytes("phrase", 6));
    const auto opened = crypto.aesGcmDecrypt(key, nonce, sealed.ciphertext, sealed.tag);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->view(), QByteArrayView("phrase"));
    // 16 bytes is the right length for a tag, so the refusal has to come from authentication, not
    // from a size check.
    EXPECT_FALSE(crypto.aesGcmDecrypt(key, nonce, sealed.ciphertext, QByteArray(16, '\0')));

    EXPECT_TRUE(crypto.sameBytesInConstantTime("abc", "abc"));
    EXPECT_FALSE(crypto.sameBytesInConstantTime("abc", "abd"));
    // The first three bytes match; the differing lengths, 3 and 4, must be enough for a no.
    EXPECT_FALSE(crypto.sameBytesInConstantTime("abc", "abcd"));

    EXPECT_EQ(crypto.sha256("abc"), sha256("abc"));
    EXPECT_EQ(crypto.hmacSha256("key", "abc").view(), hmacSha256("key", "abc").view());
    EXPECT_EQ(crypto.hmacSha512("key", "data").view(), hmacSha512("key", "data").view());
    EXPECT_EQ(crypto.hash160("abc"), hash160("abc"));
    const SecretBytes secretKey = crypto.hmacSha512("key", "data");
    // HMAC-SHA512 yields 64 bytes, while a secp256k1 secret key has 32.
    const SecretBytes firstHalf(secretKey.data(), 32);
    EXPECT_EQ(crypto.compressedPublicKey(firstHalf), compressedPublicKey(firstHalf));
}

// Thrown inside the module, caught here by its type: the workers tell a cancelled derivation
// from a failure that way.
TEST(CryptoModuleTest, ACancelledDerivationCrossesTheModuleAsItsOwnType) {
    CryptoModule module(modulePath);
    std::stop_source stop;
    // Requested before the call, so the outcome does not depend on timing or on a second thread.
    stop.request_stop();
    EXPECT_THROW(
        module.functions().pbkdf2HmacSha512("password", "salt", 100000, 64, stop.get_token()),
        DerivationCancelled);
    EXPECT_THROW(module.functions().pbkdf2HmacSha512("password", "salt", 0, 64, {}),
                 std::invalid_argument);
    // The fingerprint tells a seed without a valid master key by this type.
    EXPECT_THROW(module.functions().compressedPublicKey(SecretBytes(32)), std::invalid_argument);
}

TEST(CryptoModuleTest, AModuleThatCannotBeLoadedIsAnError) {
    const UnloadableModulePaths unloadable(QString::fromLatin1(CryptoModule::moduleFileName),
                                           modulePath);
    for (const QString& path : unloadable.paths()) {
        CryptoModule module(path);
        // The constructor stands outside EXPECT_THROW: if it threw instead of functions(), the
        // test would fail.
        EXPECT_THROW(module.functions(), std::runtime_error) << path.toStdString();
    }
}

} // namespace

/*
 * Runs the master secret cipher forwards and backwards and checks which inputs change its result
 * and which it refuses. The tests share one 16-byte secret, so two results can differ only through
 * the passphrase or the SetCipher passed in.
 */
#include "shares/master_secret_cipher.h"

#include <gtest/gtest.h>

namespace {
SecretBytes secretOf(QByteArrayView bytes) {
    return SecretBytes(bytes.data(), static_cast<std::size_t>(bytes.size()));
}

const SecretBytes master = secretOf(QByteArray::fromHex("bb1f4a85328f0c62a240db65836eed9c"));

TEST(MasterSecretCipherTest, DecryptionUndoesEncryptionInBothForms) {
    for (const SetCipher& cipher :
         {SetCipher{7945, ShareForm::plain, 0}, SetCipher{7945, ShareForm::extendable, 1}}) {
        const SecretBytes encrypted = encryptMasterSecret(master, "TREZOR", cipher);
        EXPECT_NE(encrypted.view(), master.view());
        EXPECT_EQ(decryptMasterSecret(encrypted, "TREZOR", cipher).view(), master.view());
    }
}

// What changes the result: the passphrase and the exponent always; the identifier only for
// plain shares, whose cipher it salts (extendable sets keep their secret when re-split under
// another identifier).
TEST(MasterSecretCipherTest, TheKeyIsThePassphraseTheExponentAndForPlainSharesTheIdentifier) {
    const auto encrypted = [](QByteArrayView passphrase, SetCipher cipher) {
        return encryptMasterSecret(master, passphrase, cipher).view().toByteArray();
    };
    for (const ShareForm form : {ShareForm::plain, ShareForm::extendable}) {
        const QByteArray base = encrypted("", {1, form, 0});
        EXPECT_NE(encrypted("x", {1, form, 0}), base);
        EXPECT_NE(encrypted("", {1, form, 1}), base);
        // The comparison gives a bool that must equal the form test: a new identifier has to leave
        // extendable output unchanged and has to change plain output.
        EXPECT_EQ(encrypted("", {2, form, 0}) == base, form == ShareForm::extendable);
    }
}

TEST(MasterSecretCipherTest, RefusesPassphrasesOutsidePrintableAsciiAndOddLengths) {
    EXPECT_TRUE(isSharePassphrase(""));
    // Space (0x20) and tilde (0x7e) are the two ends of printable ASCII; 0x7f below is the first
    // byte past them.
    EXPECT_TRUE(isSharePassphrase(" ~Az09"));
    EXPECT_FALSE(isSharePassphrase("tab\there"));
    EXPECT_FALSE(isSharePassphrase("\x7f"));
    EXPECT_FALSE(isSharePassphrase("caf\xc3\xa9"));
    EXPECT_THROW(encryptMasterSecret(master, "caf\xc3\xa9", {}), std::invalid_argument);
    // Three bytes, with a passphrase that is allowed, so the length alone causes the throw.
    EXPECT_THROW(encryptMasterSecret(secretOf("odd"), "", {}), std::invalid_argument);
}
} // namespace

/*
 * Tests the path from mnemonic and password to a packet of Base64 fields and back. Encryption
 * derives a key from password and salt, seals the text and records the iteration count; decryption
 * repeats the derivation from the packet's fields. Wrong passwords, damaged fields and undecodable
 * plaintext must all look alike to the caller, while a stopped derivation stays distinct. The
 * functions ending in Now return their result directly, the others through a QFuture served by a
 * worker thread.
 */
#include "vault/aes_gcm.h"
#include "vault/base64.h"
#include "vault/packet_cipher.h"
#include "vault/run_on_worker.h"

#include <gtest/gtest.h>

#include <limits>
#include <thread>

namespace {
using namespace std::chrono;

constexpr UtcMicros someTime{sys_days{2025y / March / 14} + 9h + 26min + 53s + 589793us};
// A fixed clock makes the creation time predictable, and 1000 iterations keep the many derivations
// here quick.
const EncryptOptions quick{1000, [] { return someTime; }};

const QString twelveWords = QStringLiteral(
    "abandon ability able about above absent absorb abstract absurd abuse access accident");

QByteArray decoded(const QString& base64) {
    // value() throws when the text is not valid Base64, which fails the calling test.
    return decodeBase64(base64).value();
}

// A decryption that fails is also a password check that fails: the two share one test.
void expectWrongPassword(const SeedPacket& packet, const QString& password,
                         const std::string& what) {
    // Sends the same packet through both entry points: one reports the failure by throwing, the
    // other by returning false.
    EXPECT_THROW(decryptPacketNow(packet, password), DecryptError) << what;
    EXPECT_FALSE(packetOpensNow(packet, password)) << what;
}

TEST(PacketCipherTest, EncryptionFillsEveryField) {
    const SeedPacket packet =
        encryptSeedNow(twelveWords, QStringLiteral("pw"), QStringLiteral("Label"), quick);
    EXPECT_EQ(packet.version, 2);
    EXPECT_EQ(packet.algorithm, QStringLiteral("AES-256-GCM"));
    EXPECT_EQ(packet.kdf, QStringLiteral("PBKDF2-SHA512"));
    EXPECT_EQ(packet.kdfIterations, 1000);
    // Base64 turns each started group of 3 bytes into 4 characters, so a 16-byte salt or tag takes
    // 24 and a 12-byte nonce 16.
    EXPECT_EQ(packet.salt.size(), 24);
    EXPECT_EQ(packet.nonce.size(), 16);
    EXPECT_EQ(packet.tag.size(), 24);
    // GCM adds no padding and keeps the tag apart, so the ciphertext has exactly the length of the
    // UTF-8 text.
    EXPECT_EQ(decoded(packet.ciphertext).size(), twelveWords.toUtf8().size());
    EXPECT_EQ(packet.createdUtc, QStringLiteral("2025-03-14T09:26:53.589793Z"));
    EXPECT_EQ(packet.label, QStringLiteral("Label"));
    EXPECT_EQ(packet.id.size(), 36);
}

// Text, password, label and clock are the same in both calls, so any difference has to come from
// fresh random values.
TEST(PacketCipherTest, TwoEncryptionsShareNothingRandom) {
    const SeedPacket a = encryptSeedNow(twelveWords, QStringLiteral("pw"), QString(), quick);
    const SeedPacket b = encryptSeedNow(twelveWords, QStringLiteral("pw"), QString(), quick);
    EXPECT_NE(a.salt, b.salt);
    EXPECT_NE(a.nonce, b.nonce);
    EXPECT_NE(a.tag, b.tag);
    EXPECT_NE(a.ciphertext, b.ciphertext);
    EXPECT_NE(a.id, b.id);
}

TEST(PacketCipherTest, RoundTripKeepsTheTextByteForByte) {
    // Double spaces, tabs and capitals must survive, so the mnemonic may not be tidied before
    // encryption. The empty text gives an empty ciphertext and is still a valid packet.
    const QString mnemonics[] = {
        twelveWords,
        QStringLiteral("Abandon  ability ABLE\tabout"),
        QStringLiteral("été ñandú 😀"),
        QString(),
    };
    for (const QString& mnemonic : mnemonics) {
        const QString password = QStringLiteral("pässwörd 🔑");
        const SeedPacket packet = encryptSeedNow(mnemonic, password, QString(), quick);
        EXPECT_EQ(decryptPacketNow(packet, password).toUtf8(), mnemonic.toUtf8());
    }
}

TEST(PacketCipherTest, OnlyTheExactPasswordDecrypts) {
    // The trailing space belongs to the password; trimming or case folding on either side would
    // let one of the wrong ones through.
    const SeedPacket packet =
        encryptSeedNow(twelveWords, QStringLiteral("secret "), QString(), quick);
    EXPECT_TRUE(packetOpensNow(packet, QStringLiteral("secret ")));
    for (const char* wrong : {"secret", "Secret ", "secret  ", "", " secret"})
        expectWrongPassword(packet, QString::fromUtf8(wrong), wrong);
}

TEST(PacketCipherTest, DescriptiveFieldsAreNotExamined) {
    SeedPacket packet = encryptSeedNow(twelveWords, QStringLiteral("pw"), QString(), quick);
    // Decryption takes its algorithms as fixed and does not choose them by these fields, so
    // changing them has no effect.
    packet.version = 99;
    packet.algorithm = QStringLiteral("other");
    packet.kdf = QStringLiteral("scrypt");
    EXPECT_EQ(decryptPacketNow(packet, QStringLiteral("pw")), twelveWords);
}

TEST(PacketCipherTest, UsesThePacketsIterationCount) {
    // Differs from the usual 1000, so a decryption that ignored the packet's count would fail
    // here.
    SeedPacket packet = encryptSeedNow(twelveWords, QStringLiteral("pw"), QString(),
                                       EncryptOptions{1001, quick.clock});
    EXPECT_EQ(decryptPacketNow(packet, QStringLiteral("pw")), twelveWords);
    // Covers both neighbours of the right count, then values PBKDF2 itself rejects with
    // std::invalid_argument; here they must surface as DecryptError.
    for (int iterations : {1000, 1002, 0, -1}) {
        packet.kdfIterations = iterations;
        expectWrongPassword(packet, QStringLiteral("pw"), std::to_string(iterations));
    }
}

// Every character of the four binary fields matters: a change either fails to decode or
// changes the bytes, and both end as a wrong password.
TEST(PacketCipherTest, AnyChangedCharacterFailsLikeAWrongPassword) {
    const SeedPacket original =
        encryptSeedNow(QStringLiteral("abandon ability"), QStringLiteral("pw"), QString(), quick);
    // Pointers to members let one loop change each field in turn. The 15-byte text encodes to 20
    // characters, which with 24, 24 and 16 for the others makes 84 altered packets.
    for (QString SeedPacket::*field :
         {&SeedPacket::ciphertext, &SeedPacket::tag, &SeedPacket::salt, &SeedPacket::nonce}) {
        const QString text = original.*field;
        for (qsizetype i = 0; i < text.size(); ++i) {
            SeedPacket packet = original;
            // The replacement must differ from the original, so A becomes B and anything else A.
            // Changing the last A before the padding to B sets leftover bits; the test relies on
            // the decoder refusing those, as ignoring them would give the same bytes.
            const QChar replacement =
                text[i] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
            (packet.*field)[i] = text[i] == QLatin1Char('=') ? QLatin1Char('A') : replacement;
            expectWrongPassword(packet, QStringLiteral("pw"), (packet.*field).toStdString());
        }
    }
}

TEST(PacketCipherTest, DamagedFieldsFailLikeAWrongPassword) {
    const SeedPacket original = encryptSeedNow(twelveWords, QStringLiteral("pw"), QString(), quick);
    // The values fail at different stages. Cutting the salt to 22 characters drops its padding,
    // and text after the tag's padding is not Base64. Twenty characters of the tag decode cleanly,
    // but to 15 bytes. The 84-byte mnemonic has no padding, so AAAA adds three zero bytes to the
    // ciphertext and the tag no longer matches.
    const std::pair<QString SeedPacket::*, QString> damages[] = {
        {&SeedPacket::nonce, QStringLiteral("not base64!")},
        {&SeedPacket::nonce, QString()},
        {&SeedPacket::salt, original.salt.left(22)},
        {&SeedPacket::tag, original.tag + QStringLiteral("AAAA")},
        {&SeedPacket::tag, original.tag.left(20)},
        {&SeedPacket::ciphertext, original.ciphertext + QStringLiteral("AAAA")},
        {&SeedPacket::ciphertext, QString()},
    };
    for (const auto& [field, value] : damages) {
        SeedPacket packet = original;
        packet.*field = value;
        expectWrongPassword(packet, QStringLiteral("pw"), value.toStdString());
    }
}

TEST(PacketCipherTest, PlaintextThatIsNotUtf8FailsLikeAWrongPassword) {
    SeedPacket packet = encryptSeedNow(twelveWords, QStringLiteral("pw"), QString(), quick);
    const QByteArray salt = decoded(packet.salt);
    const QByteArray nonce = decoded(packet.nonce);
    const QByteArray invalid("abandon \xc3\x28");
    // Seals with the right key, so the tag matches and the UTF-8 check alone can refuse the
    // packet. The 1000 has to equal the count stored by quick, or the test would fail for the
    // wrong reason. c3 calls for a continuation byte, and 28 is not one.
    const SealedBytes sealed =
        aesGcmEncrypt(deriveKey(QStringLiteral("pw"), salt, 1000), nonce,
                      SecretBytes(invalid.constData(), static_cast<std::size_t>(invalid.size())));
    packet.ciphertext = encodeBase64(sealed.ciphertext);
    packet.tag = encodeBase64(sealed.tag);
    expectWrongPassword(packet, QStringLiteral("pw"), "invalid UTF-8");
}

TEST(PacketCipherTest, DeriveKeyIsTheFirstHalfOfThePbkdf2Block) {
    // The SHA-512 block has 64 bytes and the key takes the first 32. QByteArray copies them while
    // the temporary key still exists.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(
                             deriveKey(QStringLiteral("password"), "salt", 1).data()),
                         32)
                  .toHex(),
              "867f70cf1ade02cff3752599a3a53dc4af34c7a669815ae5d513554e1c8cf252");
}

TEST(RunOnWorkerTest, RunsOnAnotherThreadAndHandsBackResultOrError) {
    const auto caller = std::this_thread::get_id();
    // The comparison runs inside the task, so the thread id it reads is the worker's.
    QFuture<bool> elsewhere =
        runOnWorker([caller] { return std::this_thread::get_id() != caller; });
    EXPECT_TRUE(elsewhere.result());

    // The return type is spelled out because a lambda that just throws would be deduced as void.
    QFuture<int> failing = runOnWorker([]() -> int { throw DecryptError(); });
    // Waiting on the future rethrows the worker's exception in this thread, with its type kept.
    EXPECT_THROW(failing.waitForFinished(), DecryptError);
}

TEST(RunOnWorkerTest, DecryptPacketRunsOnAWorker) {
    const SeedPacket packet = encryptSeedNow(twelveWords, QStringLiteral("pw"), QString(), quick);
    EXPECT_EQ(decryptPacket(packet, QStringLiteral("pw")).result(), twelveWords);
    QFuture<QString> wrong = decryptPacket(packet, QStringLiteral("nope"));
    EXPECT_THROW(wrong.waitForFinished(), DecryptError);
}

// A foreign packet may ask for the most iterations an int holds, hours of work: a stopped
// derivation ends with DerivationCancelled, which neither direction turns into its own error.
TEST(CancelledDerivationTest, EndsTheWorkWithoutAFailure) {
    SeedPacket packet = encryptSeedNow(twelveWords, QStringLiteral("pw"), QString(), quick);
    // The count is raised after a quick encryption, so only the decryption faces the huge
    // derivation.
    packet.kdfIterations = std::numeric_limits<int>::max();
    std::stop_source decryption;
    QFuture<QString> running = decryptPacket(packet, QStringLiteral("pw"), decryption.get_token());
    // The worker may or may not have begun deriving by now; both cases must end in cancellation.
    decryption.request_stop();
    EXPECT_THROW(running.waitForFinished(), DerivationCancelled);

    std::stop_source encryption;
    // Stopped before the call, so this also covers a token that is already set when the derivation
    // starts.
    encryption.request_stop();
    EncryptOptions options = quick;
    options.iterations = std::numeric_limits<int>::max();
    EXPECT_THROW(encryptSeedNow(twelveWords, QStringLiteral("pw"), QString(), options,
                                encryption.get_token()),
                 DerivationCancelled);
    // A stopped check must throw and not return false, which would tell the user that the password
    // is wrong.
    EXPECT_THROW(packetOpensNow(packet, QStringLiteral("pw"), encryption.get_token()),
                 DerivationCancelled);
}

} // namespace

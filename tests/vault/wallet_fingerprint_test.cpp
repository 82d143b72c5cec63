/*
 * Checks wallet fingerprints and the steps beneath them against fixture files and fixed values.
 * JSON text from the fixtures is turned into strings and bytes, and a small Base58Check decoder,
 * written here, unpacks each reference xprv to compare with the derived master key. Later tests
 * vary how a phrase or passphrase is typed, then try phrases that must give no fingerprint. The
 * last test works directly on secp256k1 keys at the limits of their range. The tests share
 * constants and helpers but no mutable state, so they can run in any order.
 */
#include "tests/fakes/qstring_printer.h"
#include "vault/bip39_lists.h"
#include "vault/hash160.h"
#include "vault/secp256k1_key.h"
#include "vault/sha256.h"
#include "vault/wallet_fingerprint.h"

#include <QFile>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>

namespace {
using Json = nlohmann::json;

Json loadFixture(const char* name) {
    // The two literals join at compile time, so QUILLMARK_FIXTURES has to be defined as a string
    // literal.
    QFile file(QStringLiteral(QUILLMARK_FIXTURES "/vault/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("missing fixture ") + name);
    // Malformed JSON throws here, which fails the calling test just as an absent file does.
    return Json::parse(file.readAll().toStdString());
}

QString text(const Json& value) {
    return QString::fromStdString(value.get<std::string>());
}

// QByteArray::fromHex skips characters that are not hex digits, so a typo in a fixture shows up as
// a mismatch in the comparison, not as an error here.
QByteArray hex(const Json& value) {
    return QByteArray::fromHex(QByteArray::fromStdString(value.get<std::string>()));
}

// The 78 bytes of an extended key written in Base58Check, once its check bytes are verified.
QByteArray base58CheckPayload(const std::string& encoded) {
    static const std::string alphabet =
        "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz";
    QByteArray bytes; // big-endian
    for (const char c : encoded) {
        const std::size_t digit = alphabet.find(c);
        if (digit == std::string::npos)
            throw std::invalid_argument("not Base58: " + encoded);
        // Multiplies the number so far by 58 and adds the digit, starting from the last byte. For
        // "zz", the first z (57) gives 39 hex; the second gives 57 + 58 * 57 = 3363, or 0d23 hex,
        // so 23 stays and 0d is carried to the front.
        unsigned carry = static_cast<unsigned>(digit);
        for (qsizetype i = bytes.size() - 1; i >= 0; --i) {
            carry += 58 * static_cast<unsigned char>(bytes[i]);
            bytes[i] = static_cast<char>(carry & 0xff);
            carry >>= 8;
        }
        // A leading '1' is digit 0 and adds no byte. That loses nothing for an xprv, whose first
        // version byte is not zero.
        for (; carry; carry >>= 8)
            bytes.prepend(static_cast<char>(carry & 0xff));
    }
    // 82 is the 78-byte payload plus 4 check bytes, the start of its double SHA-256. The size is
    // tested first, so mid(78) is exactly those 4 bytes when compared.
    if (bytes.size() != 82 || sha256(sha256(bytes.left(78))).left(4) != bytes.mid(78))
        throw std::invalid_argument("not a Base58Check extended key: " + encoded);
    return bytes.left(78);
}

// An xprv's secret key followed by its chain code: the layout of the master key.
QByteArray keyAndChainCode(const Json& xprv) {
    const QByteArray payload = base58CheckPayload(xprv.get<std::string>());
    // Version (4), depth (1), parent fingerprint (4) and child number (4) fill the first 13 bytes.
    // The chain code takes 13 to 44, a zero pad byte sits at 45, and the key takes 46 to 77.
    return payload.mid(46, 32) + payload.mid(13, 32);
}

std::set<std::string> officialListNames() {
    std::set<std::string> names;
    for (const Bip39Language language : allBip39Languages)
        names.insert(bip39ListName(language).toStdString());
    return names;
}

// The last word carries the checksum: "about" has index 3 in the English list, whose low four bits
// 0011 match this entropy. The refusal test relies on that by swapping the word.
const QString abandonAbout =
    QStringLiteral("abandon abandon abandon abandon abandon abandon abandon abandon abandon "
                   "abandon abandon about");

// Every reference row: its seed with the passphrase "TREZOR", the master key its xprv holds, and
// for the official lists the same fingerprint when the phrase is read the way a wallet reads it.
TEST(WalletFingerprint, ReferenceVectorsGiveTheirSeedMasterKeyAndFingerprint) {
    const std::set<std::string> official = officialListNames();
    const Json vectors = loadFixture("bip39_seeds.json");
    // The exact sizes, here and per language, keep a truncated fixture from passing with fewer
    // rows checked.
    ASSERT_EQ(vectors.size(), 12u);
    for (const auto& [language, rows] : vectors.items()) {
        ASSERT_EQ(rows.size(), 24u) << language;
        for (const Json& row : rows) {
            const QString mnemonic = text(row[0]);
            const SecretBytes seed = bip39Seed(mnemonic, QStringLiteral("TREZOR"));
            // Fatal, because the master key and fingerprint checks below start from this seed.
            ASSERT_EQ(seed.view(), hex(row[1])) << language << ": " << mnemonic.toStdString();
            EXPECT_EQ(bip32MasterKey(seed.view()).view(), keyAndChainCode(row[2]))
                << language << ": " << mnemonic.toStdString();
            const std::optional<QString> fingerprint =
                walletFingerprint(mnemonic, QStringLiteral("TREZOR"));
            // The seed needs no word list, so rows of other languages still pass the checks above;
            // only the fingerprint depends on the list.
            if (official.contains(language))
                EXPECT_EQ(fingerprint, masterKeyFingerprint(seed.view()))
                    << language << ": " << mnemonic.toStdString();
            else
                EXPECT_EQ(fingerprint, std::nullopt) << language << " is no BIP39 list";
        }
    }
}

TEST(WalletFingerprint, PublishedFingerprintsOfPhrasesAndSeeds) {
    const Json published = loadFixture("fingerprints.json");
    // Without this, an empty array would skip the loop and the test would pass having compared
    // nothing.
    ASSERT_FALSE(published["mnemonic_cases"].empty());
    for (const Json& known : published["mnemonic_cases"])
        EXPECT_EQ(walletFingerprint(text(known["mnemonic"]), text(known["passphrase"])),
                  text(known["fingerprint"]))
            << known.dump();
    ASSERT_FALSE(published["seed_cases"].empty());
    for (const Json& known : published["seed_cases"])
        EXPECT_EQ(masterKeyFingerprint(hex(known["seed_hex"])), text(known["fingerprint"]))
            << known.dump();
}

// A wallet restores the list's words, so the way they were typed here must not matter.
TEST(WalletFingerprint, TheWordsCountAsTheListSpellsThem) {
    const QString spanish =
        QStringLiteral("ábaco ábaco ábaco ábaco ábaco ábaco ábaco ábaco ábaco ábaco ábaco abierto");
    // The expected value comes from the NFKD spelling, the form BIP39 hashes, whatever form the
    // source literal has.
    const SecretBytes spanishSeed =
        bip39Seed(spanish.normalized(QString::NormalizationForm_KD), QString());
    const std::pair<const char*, std::function<QString(const QString&)>> typings[] = {
        {"capitals", [](const QString& m) { return m.toUpper(); }},
        {"untidy spacing",
         [](const QString& m) {
             // Copies the phrase first, since replace edits in place and the parameter is const.
             return QStringLiteral("\n ") + QString(m).replace(u' ', QStringLiteral("  \t")) +
                    QStringLiteral(" \n");
         }},
        {"composed accents",
         [](const QString& m) { return m.normalized(QString::NormalizationForm_C); }},
        {"decomposed accents",
         [](const QString& m) { return m.normalized(QString::NormalizationForm_D); }},
    };
    // The accent typings leave the English phrase unchanged, so the Spanish one is what exercises
    // them.
    for (const auto& [name, typed] : typings) {
        EXPECT_EQ(walletFingerprint(typed(abandonAbout), QString()), QStringLiteral("73c5da0a"))
            << name;
        EXPECT_EQ(walletFingerprint(typed(spanish), QString()),
                  masterKeyFingerprint(spanishSeed.view()))
            << name;
    }
}

// The passphrase is not checked against a list: only its NFKD form counts, compatibility forms
// such as the "ﬁ" ligature included.
TEST(WalletFingerprint, ThePassphraseCountsInItsNfkdForm) {
    const std::pair<QString, QString> sameForms[] = {
        {QStringLiteral("caf\u00e9"), QStringLiteral("cafe\u0301")},
        {QStringLiteral("\ufb01sh"), QStringLiteral("fish")},
        {QStringLiteral("\uff21"), QStringLiteral("A")},
    };
    for (const auto& [typed, nfkd] : sameForms)
        EXPECT_EQ(walletFingerprint(abandonAbout, typed), walletFingerprint(abandonAbout, nfkd))
            << nfkd.toStdString();
    // The equalities above would also hold if the passphrase were ignored or no fingerprint came
    // back; this inequality rules out both.
    EXPECT_NE(walletFingerprint(abandonAbout, QStringLiteral("fish")),
              walletFingerprint(abandonAbout, QString()));
    EXPECT_NE(walletFingerprint(abandonAbout, QStringLiteral(" ")),
              walletFingerprint(abandonAbout, QString()))
        << "spaces are part of a passphrase";
}

TEST(WalletFingerprint, NothingForAPhraseAWalletWouldRefuse) {
    // In order: null, blank, a failed checksum (twelve times "abandon" ends in 0000 where 0011 is
    // due), a misspelt word, eleven words, and four words.
    const QString refused[] = {
        QString(),
        QStringLiteral("   "),
        QString(abandonAbout).replace(QStringLiteral("about"), QStringLiteral("abandon")),
        QString(abandonAbout).replace(QStringLiteral("about"), QStringLiteral("abuot")),
        QString(abandonAbout).remove(QStringLiteral(" about")),
        QStringLiteral("correct horse battery staple"),
    };
    for (const QString& phrase : refused)
        EXPECT_EQ(walletFingerprint(phrase, QString()), std::nullopt) << phrase.toStdString();
}

// Does not check the length, so the short key below reaches compressedPublicKey as it is.
SecretBytes secretKey(const char* hexDigits) {
    const QByteArray bytes = QByteArray::fromHex(hexDigits);
    return SecretBytes(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The secret key 1 gives the group's generator, whose HASH160 is well known; n - 1 gives its
// negation (the other Y, so the other prefix). Zero, n itself and a short key are no keys.
TEST(Secp256k1Key, KeysAtTheEdgesOfTheRange) {
    const QByteArray generator =
        QByteArray::fromHex("0279be667ef9dcbbac55a06295ce870b07029bfcdb2dce28d959f2815b16f81798");
    const SecretBytes one =
        secretKey("0000000000000000000000000000000000000000000000000000000000000001");
    EXPECT_EQ(compressedPublicKey(one), generator);
    EXPECT_EQ(hash160(generator).toHex(), "751e76e8199196d454941c45d1b3a323f1433bd6");
    // Negating a point keeps X and turns Y into p - Y. As p is odd, the parity flips, so only the
    // prefix changes, from 02 to 03.
    QByteArray negated = generator;
    negated[0] = 0x03;
    EXPECT_EQ(compressedPublicKey(
                  secretKey("fffffffffffffffffffffffffffffffebaaedce6af48a03bbfd25e8cd0364140")),
              negated);
    // The second value is n, one above the key accepted just before, so the pair pins the upper
    // bound exactly.
    for (const char* refused : {"0000000000000000000000000000000000000000000000000000000000000000",
                                "fffffffffffffffffffffffffffffffebaaedce6af48a03bbfd25e8cd0364141",
                                "00000000000000000000000000000000000000000000000000000000000001"})
        EXPECT_THROW(compressedPublicKey(secretKey(refused)), std::invalid_argument) << refused;
}

} // namespace

/*
 * Covers the seed packet's life as JSON: reading a loosely spelled object into a SeedPacket,
 * writing it back in a fixed form, and deriving its id and file name. packetFromMap accepts
 * several key spellings, fills in defaults and throws for missing or mistyped fields;
 * packetJsonText and packetJsonPretty write text that it reads back to an equal packet. Most
 * reading tests start from an object with just the four required keys and change one thing. A
 * creation time can be passed in, which makes the defaulted date and id predictable.
 */
#include "vault/seed_packet.h"

#include "tests/vault/sample_packet.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <set>

namespace {
using Json = nlohmann::json;
using namespace std::chrono;

// 2025-03-14T09:26:53.589793Z
constexpr UtcMicros someTime{sys_days{2025y / March / 14} + 9h + 26min + 53s + 589793us};

// The smallest object that is accepted. Its keys are in lower case, so tests that add "Salt"
// create a second spelling beside "salt" rather than replace it.
Json requiredOnly() {
    return Json{
        {"salt", "c2FsdA=="}, {"nonce", "bm9uY2U="}, {"tag", "dGFn"}, {"ciphertext", "Y3Q="}};
}

TEST(CreatedUtcTest, MicrosecondsOnlyWhenNotZero) {
    EXPECT_EQ(formatCreatedUtc(someTime), QStringLiteral("2025-03-14T09:26:53.589793Z"));
    // Taking off 793 microseconds leaves exactly 589 milliseconds, so three digits are written. In
    // the next check the milliseconds are zero but the microseconds are not, so all six appear.
    EXPECT_EQ(formatCreatedUtc(someTime - 793us), QStringLiteral("2025-03-14T09:26:53.589Z"));
    EXPECT_EQ(formatCreatedUtc(UtcMicros{sys_days{2024y / January / 1} + 5us}),
              QStringLiteral("2024-01-01T00:00:00.000005Z"));
}

TEST(PacketFromMapTest, MissingOptionalKeysTakeDefaults) {
    const SeedPacket packet = packetFromMap(requiredOnly(), someTime);
    EXPECT_EQ(packet.version, 2);
    EXPECT_EQ(packet.algorithm, QStringLiteral("AES-256-GCM"));
    EXPECT_EQ(packet.kdf, QStringLiteral("PBKDF2-SHA512"));
    EXPECT_EQ(packet.kdfIterations, 600000);
    EXPECT_EQ(packet.salt, QStringLiteral("c2FsdA=="));
    EXPECT_EQ(packet.ciphertext, QStringLiteral("Y3Q="));
    EXPECT_EQ(packet.createdUtc, QStringLiteral("2025-03-14T09:26:53.589793Z"));
    EXPECT_EQ(packet.label, QString());
    // The digits are the passed time in microseconds since 1970: 1741944413 seconds and 589793
    // microseconds.
    EXPECT_EQ(packet.id, QStringLiteral("imported-1741944413589793"));
    EXPECT_FALSE(packet.sourcePath.has_value());
}

TEST(PacketFromMapTest, DefaultsWithoutAnInjectedTimeUseTheClock) {
    const SeedPacket packet = packetFromMap(requiredOnly());
    // Present-day microsecond counts since 1970 have 16 digits.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^imported-[0-9]{16,}$")).match(packet.id).hasMatch());
    // The last three digits are optional because the clock can fall on a whole millisecond.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}(\d{3})?Z$)"))
            .match(packet.createdUtc)
            .hasMatch());
}

TEST(PacketFromMapTest, KeySpellings) {
    struct Case {
        const char* key;
        int expectedIterations;
    };
    // Three spellings are read: as written, with a small first letter, and all in lower case.
    // Other mixtures are ignored as unknown keys, so the default of 600000 stays.
    for (const Case& c :
         {Case{"KdfIterations", 1}, Case{"kdfIterations", 1}, Case{"kdfiterations", 1},
          Case{"KDFITERATIONS", 600000}, Case{"Kdfiterations", 600000}}) {
        Json object = requiredOnly();
        object[c.key] = 1;
        EXPECT_EQ(packetFromMap(object).kdfIterations, c.expectedIterations) << c.key;
    }
    Json object = requiredOnly();
    object["id"] = "lower";
    // A null counts as absent, so the search goes on to the next spelling instead of stopping with
    // an empty label.
    object["Label"] = nullptr;
    object["label"] = "second spelling";
    EXPECT_EQ(packetFromMap(object).id, QStringLiteral("lower"));
    EXPECT_EQ(packetFromMap(object).label, QStringLiteral("second spelling"));
}

TEST(PacketFromMapTest, AsWrittenSpellingWinsOverTheOthers) {
    Json object = requiredOnly();
    object["Salt"] = "first";
    object["Version"] = 3;
    object["version"] = 4;
    EXPECT_EQ(packetFromMap(object).salt, QStringLiteral("first"));
    EXPECT_EQ(packetFromMap(object).version, 3);
}

TEST(PacketFromMapTest, NumbersDropTheirFraction) {
    struct Case {
        Json value;
        int expected;
    };
    // The fraction is cut toward zero, so -2.9 becomes -2, not -3. The range applies to the cut
    // value: 2147483647.5 is above the largest int but still gives 2147483647.
    for (const Case& c :
         {Case{2.9, 2}, Case{-2.9, -2}, Case{100000, 100000}, Case{2147483647.5, 2147483647}}) {
        Json object = requiredOnly();
        object["Version"] = c.value;
        EXPECT_EQ(packetFromMap(object).version, c.expected) << c.value.dump();
    }
}

TEST(PacketFromMapTest, WrongTypesFail) {
    // Text and booleans are not converted to numbers. The last three are numbers outside the range
    // of int; 18446744073709551615 is 2^64 - 1, which a plain cast would turn into -1. "Salt" with
    // 12 fails although a good "salt" is present: a wrong type is an error, not a reason to try
    // the next spelling.
    const std::vector<std::pair<const char*, Json>> cases = {
        {"Version", "2"},         {"KdfIterations", true}, {"Salt", 12},
        {"Label", Json::array()}, {"Id", Json::object()},  {"CreatedUtc", 1.5},
        {"Version", 1e10},        {"KdfIterations", -3e9}, {"Version", 18446744073709551615ull},
    };
    for (const auto& [key, value] : cases) {
        Json object = requiredOnly();
        object[key] = value;
        EXPECT_THROW(packetFromMap(object), PacketFormatError) << key << " = " << value.dump();
    }
}

TEST(PacketFromMapTest, MissingRequiredKeyNamesTheFirstInOrder) {
    struct Case {
        std::vector<const char*> removed;
        const char* message;
    };
    // The message names the field as it is written out, "Salt", even where the object used small
    // letters. With tag and salt both gone Salt is reported, and with ciphertext and tag gone Tag
    // is, whatever the order of removal.
    for (const Case& c :
         {Case{{"salt"}, "Champ manquant : Salt"}, Case{{"tag", "salt"}, "Champ manquant : Salt"},
          Case{{"ciphertext", "tag"}, "Champ manquant : Tag"},
          Case{{"nonce"}, "Champ manquant : Nonce"},
          Case{{"ciphertext"}, "Champ manquant : Ciphertext"}}) {
        Json object = requiredOnly();
        for (const char* key : c.removed)
            object.erase(key);
        try {
            packetFromMap(object);
            // Reached only when nothing was thrown; without it a packet accepted by mistake would
            // pass unnoticed.
            ADD_FAILURE() << c.message;
        } catch (const MissingFieldError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    Json nullSalt = requiredOnly();
    // For a required field null is the same as a missing key, with no default to fall back on.
    nullSalt["salt"] = nullptr;
    EXPECT_THROW(packetFromMap(nullSalt), MissingFieldError);
}

TEST(PacketJsonTest, CompactTextHasTheElevenKeysInOrder) {
    // nlohmann::json sorts object keys by name, so the order expected below cannot come from this
    // input or from a plain Json object; the writer has to set it. The unknown key "extra" is
    // dropped.
    const Json lowerCase = {{"id", "x"},         {"label", "l"},       {"createdutc", "c"},
                            {"ciphertext", "C"}, {"tag", "T"},         {"nonce", "N"},
                            {"salt", "S"},       {"kdfiterations", 7}, {"kdf", "k"},
                            {"algorithm", "a"},  {"version", 1},       {"extra", 1}};
    EXPECT_EQ(packetJsonText(packetFromMap(lowerCase)),
              QStringLiteral(R"({"Version":1,"Algorithm":"a","Kdf":"k","KdfIterations":7,)"
                             R"("Salt":"S","Nonce":"N","Tag":"T","Ciphertext":"C",)"
                             R"("CreatedUtc":"c","Label":"l","Id":"x"})"));
}

TEST(PacketJsonTest, EscapesOnlyWhatJsonRequires) {
    SeedPacket packet = samplePacket();
    packet.label = QStringLiteral("Été \"ü\" \\ / € 😀 \t\n\x01\x7f");
    const QString text = packetJsonText(packet);
    // Quotes, the backslash and control characters below 0x20 are escaped. The slash, accents, the
    // emoji and 0x7f stay as they are; 0x7f is appended separately because a raw string has no
    // escapes.
    EXPECT_TRUE(text.contains(QStringLiteral(R"("Label":"Été \"ü\" \\ / € 😀 \t\n\u0001)") +
                              QChar(0x7f) + QStringLiteral("\"")))
        << text.toStdString();
    EXPECT_EQ(packetFromMap(Json::parse(text.toStdString())), packet);
}

TEST(PacketJsonTest, PrettyFormIndentsByTwoSpaces) {
    const QString pretty = packetJsonPretty(samplePacket());
    EXPECT_TRUE(pretty.startsWith(QStringLiteral("{\n  \"Version\": 2,\n  \"Algorithm\": ")));
    EXPECT_TRUE(
        pretty.endsWith(QStringLiteral("\"Id\": \"3f2a9c1e-0000-4000-8000-000000000000\"\n}")));
    EXPECT_EQ(packetFromMap(Json::parse(pretty.toStdString())), samplePacket());
}

TEST(NewPacketIdTest, IsAFreshVersion4Uuid) {
    // The third group starts with 4, the version, and the fourth with 8, 9, a or b, the variant
    // bits.
    const QRegularExpression shape(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    std::set<QString> seen;
    for (int i = 0; i < 64; ++i) {
        const QString id = newPacketId();
        EXPECT_TRUE(shape.match(id).hasMatch()) << id.toStdString();
        seen.insert(id);
    }
    // The set drops duplicates, so 64 entries mean that no id came twice.
    EXPECT_EQ(seen.size(), 64u);
}

TEST(PacketFileNameTest, Rules) {
    struct Case {
        QString label;
        QString createdUtc;
        QString id;
        QString expected;
    };
    const QString uuid = QStringLiteral("3f2a9c1e-0000-4000-8000-000000000000");
    const QString micros = QStringLiteral("2025-03-14T09:26:53.589793Z");
    // The label is put in small letters, each run of other characters than a-z and 0-9 becomes one
    // underscore, and underscores at the ends go: "Été 2024!" leaves "t_2024". If nothing is left,
    // "seed" stands in. The time loses its dashes, colons and fraction. The id loses its dashes
    // and is cut to 8 characters or filled up with zeros, so "ab-c" gives "abc00000".
    const Case cases[] = {
        {QStringLiteral("My Ledger #1"), micros, uuid,
         QStringLiteral("seed_my_ledger_1_20250314T092653_3f2a9c1e.json")},
        {QStringLiteral("Été 2024!"), micros, uuid,
         QStringLiteral("seed_t_2024_20250314T092653_3f2a9c1e.json")},
        {QStringLiteral("___"), micros, uuid,
         QStringLiteral("seed_seed_20250314T092653_3f2a9c1e.json")},
        {QString(), QStringLiteral("2025-03-14T09:26:53.589Z"), uuid,
         QStringLiteral("seed_seed_20250314T092653_3f2a9c1e.json")},
        {QStringLiteral("a"), QStringLiteral("2025-03-14T09:26:53Z"), QStringLiteral("ab-c"),
         QStringLiteral("seed_a_20250314T092653_abc00000.json")},
        {QStringLiteral("a"), micros, QStringLiteral("imported-1741944413589793"),
         QStringLiteral("seed_a_20250314T092653_imported.json")},
    };
    for (const Case& c : cases) {
        SeedPacket packet = samplePacket();
        packet.label = c.label;
        packet.createdUtc = c.createdUtc;
        packet.id = c.id;
        EXPECT_EQ(packetFileName(packet), c.expected);
    }
}

TEST(PacketFileNameTest, CreatedUtcUnfitForAFileNameFails) {
    // Imported packets carry any text here; none of it may reach the file system as a path.
    const QString unfit[] = {
        QStringLiteral("2025-03-14"),
        QStringLiteral("/../../../../xx"),
        QStringLiteral("2025-03-14T09:26/53Z"),
        QStringLiteral("2025-03-14T09:2 :53Z"),
        QStringLiteral("2025-03-14T09") + QChar(0) + QStringLiteral("26:53Z"),
    };
    // In turn: a date without a time, steps up a path, a slash where a colon belongs, a space
    // where a digit belongs, and a null character where a colon belongs. Such a value has to
    // throw, not be repaired, and label and id stay those of the sample so that the time alone is
    // to blame.
    for (const QString& createdUtc : unfit) {
        SeedPacket packet = samplePacket();
        packet.createdUtc = createdUtc;
        EXPECT_THROW(packetFileName(packet), PacketFormatError) << createdUtc.toStdString();
    }
}
} // namespace

/*
 * Tests text lookup from the bottom up: a small hand-made table for the fallback rules,
 * placeholder filling on plain strings, then the translate function on the program's own texts. A
 * lookup picks the text for a language, falling back to French, and the values are then
 * substituted into it. The last test reads from several threads while the language keeps changing.
 * The current language is process-wide, so the tests that change it put French back.
 */
#include "i18n/translate.h"
#include "i18n/translation_table.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <optional>
#include <thread>
#include <vector>

namespace {

// The columns are key, French, English and Spanish; a null pointer marks a missing translation.
const std::array<TranslationRow, 3> sampleRows{{
    {"full", "texte", "text", "texto"},
    {"no_es", "sans espagnol", "no Spanish", nullptr},
    {"only_en", nullptr, "English only", nullptr},
}};

struct LookupCase {
    const char* key;
    const char* language;
    std::optional<QString> expected;
};

class TableLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(TableLookup, FallsBackToFrenchThenToNothing) {
    const TranslationTable table(sampleRows);
    const LookupCase& c = GetParam();
    EXPECT_EQ(table.text(QString::fromLatin1(c.key), QString::fromLatin1(c.language)), c.expected);
}

// For "no_es" in Spanish the cell is null, so the French text is returned, and the unknown
// language "de" also ends at French. "only_en" in Spanish finds neither Spanish nor French and
// gives nothing: English is never used as a substitute.
INSTANTIATE_TEST_SUITE_P(
    Rules, TableLookup,
    ::testing::Values(LookupCase{"full", "es", QStringLiteral("texto")},
                      LookupCase{"full", "en", QStringLiteral("text")},
                      LookupCase{"no_es", "es", QStringLiteral("sans espagnol")},
                      LookupCase{"full", "de", QStringLiteral("texte")},
                      LookupCase{"only_en", "en", QStringLiteral("English only")},
                      LookupCase{"only_en", "es", std::nullopt},
                      LookupCase{"absent", "fr", std::nullopt}));

struct FillCase {
    const char* name;
    QString text;
    Placeholders values;
    QString expected;
};

class PlaceholderFill : public ::testing::TestWithParam<FillCase> {};

// Entries are applied one after the other over the whole text, in the order they are listed, so a
// value can itself be filled by a later entry.
TEST_P(PlaceholderFill, ReplacesInMapOrderLiterally) {
    const FillCase& c = GetParam();
    EXPECT_EQ(fillPlaceholders(c.text, c.values), c.expected);
}

// With n listed first, "{n} / {max}" becomes "{max} / {max}" and then "5 / 5". With max first it
// becomes "{n} / 5" and then "{max} / 5", as max has already had its turn. A container that sorted
// its keys would give the same answer for both rows and break the first.
INSTANTIATE_TEST_SUITE_P(
    Rules, PlaceholderFill,
    ::testing::Values(
        FillCase{"every_occurrence", QStringLiteral("{n}-{n}"), {{"n", "7"}}, "7-7"},
        FillCase{"unnamed_stays", QStringLiteral("{n} / {max}"), {{"n", "2"}}, "2 / {max}"},
        FillCase{"value_naming_a_later_entry_is_filled_too",
                 QStringLiteral("{n} / {max}"),
                 {{"n", "{max}"}, {"max", "5"}},
                 "5 / 5"},
        FillCase{"value_naming_an_earlier_entry_stays",
                 QStringLiteral("{n} / {max}"),
                 {{"max", "5"}, {"n", "{max}"}},
                 "{max} / 5"},
        FillCase{"no_escaping",
                 QStringLiteral("[{v}]"),
                 {{"v", "$1 %1 \\n &amp;"}},
                 "[$1 %1 \\n &amp;]"},
        FillCase{"empty_value", QStringLiteral("\"{label}\""), {{"label", ""}}, "\"\""}),
    [](const auto& info) { return std::string(info.param.name); });

class TranslateInLanguage : public ::testing::Test {
protected:
    void SetUp() override { setLanguage(QStringLiteral("en")); }
    void TearDown() override { setLanguage(QStringLiteral("fr")); }
};

TEST_F(TranslateInLanguage, FillsTheCurrentLanguagesText) {
    EXPECT_EQ(translate(QStringLiteral("export_saved_n"),
                        {{QStringLiteral("n"), QStringLiteral("3")},
                         {QStringLiteral("ext"), QStringLiteral("PDF")}}),
              QStringLiteral("PDF saved to 3 folder(s)"));
    // No value is given for max, so its placeholder stays visible in the result.
    EXPECT_EQ(translate(QStringLiteral("decrypt_attempts"), {{QStringLiteral("n"), "2"}}),
              QStringLiteral("2 / {max} attempts"));
    setLanguage(QStringLiteral("fr"));
    EXPECT_EQ(translate(QStringLiteral("detail_delete_msg"), {{QStringLiteral("label"), ""}}),
              QStringLiteral("La seed \"\" sera supprimée définitivement. Cette action est "
                             "irréversible."));
}

// A key without a text is returned as it is, and the values are not applied to it: "{n}_key" stays
// so even though n is given.
TEST_F(TranslateInLanguage, UnknownKeyComesBackUnfilled) {
    EXPECT_EQ(translate(QStringLiteral("no_such_key")), QStringLiteral("no_such_key"));
    EXPECT_EQ(translate(QStringLiteral("{n}_key"), {{QStringLiteral("n"), "1"}}),
              QStringLiteral("{n}_key"));
}

// Three threads keep translating while this one switches the language 20000 times. The workers
// only count wrong answers, and the total is checked once they have been joined.
TEST_F(TranslateInLanguage, WorkersTranslateWhileTheLanguageSwitches) {
    const QStringList codes{QStringLiteral("fr"), QStringLiteral("en"), QStringLiteral("es")};
    std::atomic<bool> done{false};
    std::atomic<int> strangers{0};
    std::vector<std::jthread> workers;
    for (int i = 0; i < 3; ++i)
        workers.emplace_back([&] {
            while (!done.load()) {
                // "online" has a text in each language; any other answer is a torn read.
                const QString text = translate(QStringLiteral("online"));
                if (text != QStringLiteral("En ligne") && text != QStringLiteral("Online") &&
                    text != QStringLiteral("En línea"))
                    ++strangers;
                // The code itself is read on its own as well, since it could be damaged even when
                // the translated text looks right.
                if (!codes.contains(currentLanguage()))
                    ++strangers;
            }
        });
    // A code of its own each time, as the settings screen passes, so that a replaced one is freed.
    for (int round = 0; round < 20000; ++round)
        setLanguage(QString::fromLatin1(codes[round % codes.size()].toLatin1()));
    // The flag must be set before the vector is cleared: destroying a jthread joins it, and the
    // workers leave their loop only on this flag, so the opposite order would wait for ever.
    done = true;
    workers.clear();
    EXPECT_EQ(strangers.load(), 0);
}

} // namespace

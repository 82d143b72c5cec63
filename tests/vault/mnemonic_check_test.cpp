/*
 * Tests how typed text is recognised as a BIP39 mnemonic: which word list it belongs to, whether
 * its checksum holds, which words are unknown, and what to suggest or complete. checkMnemonic
 * turns text into a report, and completionsFor takes that report together with the text and a
 * cursor position. Reference vectors for the languages supply correct mnemonics, which the tests
 * retype or damage; a table of small cases fixes the limits. The expected language is compared
 * through word indices, because two lists can read a mnemonic alike.
 */
#include "bip39_vectors.h"
#include "tests/fakes/qstring_printer.h"
#include "vault/mnemonic_check.h"

#include <QFile>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>

// GoogleTest finds this by argument-dependent lookup, which does not search the unnamed namespace,
// so it has to stand outside it. A failure then prints as 12:abuot->about,abuse,adult.
void PrintTo(const UnknownWord& word, std::ostream* out) {
    *out << word.position << ":" << word.word.toStdString() << "->"
         << word.closest.join(QLatin1Char(',')).toStdString();
}

namespace {
using Json = nlohmann::json;

QString text(const Json& value) {
    return QString::fromStdString(value.get<std::string>());
}

// The ways a person may type a listed mnemonic: each must read the same.
const std::vector<std::pair<const char*, std::function<QString(const QString&)>>> typings{
    {"as listed", [](const QString& m) { return m; }},
    {"composed accents",
     [](const QString& m) { return m.normalized(QString::NormalizationForm_C); }},
    {"capitals", [](const QString& m) { return m.toUpper(); }},
    {"untidy spacing",
     [](const QString& m) {
         // Every plain space becomes two spaces and a tab, and line breaks are put around the
         // text, so splitting must accept runs of mixed white space and ignore the ends.
         QString untidy = m;
         untidy.replace(QStringLiteral(" "), QStringLiteral("  \t"));
         return QStringLiteral("\n ") + untidy + QStringLiteral(" \n");
     }},
};

// Gives each word's place in the list, or -1 for a word the list lacks. Words go through
// comparableWord first, since the list is keyed by that form.
QList<int> indicesIn(Bip39Language language, const QString& mnemonic) {
    QList<int> indices;
    for (const QString& word : splitMnemonic(mnemonic))
        indices.append(bip39List(language).indexOf.value(comparableWord(word), -1));
    return indices;
}

// The simplified and traditional Chinese lists share many characters at the same places: a
// mnemonic of only those reads as the same entropy in both, and either list is right for it.
bool readsAs(std::optional<Bip39Language> found, Bip39Language expected, const QString& mnemonic) {
    // A wrong list gives -1 or another number for at least one word, so the two index lists
    // differ. The null check comes first because found is dereferenced after it.
    return found && indicesIn(*found, mnemonic) == indicesIn(expected, mnemonic);
}

TEST(MnemonicCheck, ReferenceVectorsFindTheirListAndPassTheChecksum) {
    const Json vectors = loadBip39Vectors();
    // Without equal sizes a language could lack vectors, or vectors could lack a language. Missing
    // names make vectors.at throw below.
    ASSERT_EQ(vectors.size(), allBip39Languages.size());
    for (const Bip39Language language : allBip39Languages) {
        const QString name = bip39ListName(language);
        for (const Json& row : vectors.at(name.toStdString())) {
            for (const auto& [how, typed] : typings) {
                SCOPED_TRACE(name.toStdString() + ", " + how + ": " + row[1].get<std::string>());
                const MnemonicReport report = checkMnemonic(typed(text(row[1])));
                // The expected indices come from the text as listed, not as typed, so a fault in
                // handling the typed form cannot cancel itself out.
                EXPECT_TRUE(readsAs(report.language, language, text(row[1])));
                EXPECT_EQ(report.checksum, ChecksumState::ok);
                EXPECT_TRUE(report.unknownWords.isEmpty());
            }
        }
    }
}

// A random replacement can still pass: the checksum of a 12-word mnemonic has 4 bits, so about 1
// word in 16 fits by chance. The test therefore searches for a replacement that really breaks the
// checksum before asking for a mismatch.
TEST(MnemonicCheck, OneListWordReplacedSoTheChecksumFailsIsFlagged) {
    const Json vectors = loadBip39Vectors();
    for (const Bip39Language language : allBip39Languages) {
        const Bip39List& list = bip39List(language);
        for (const Json& row : vectors.at(bip39ListName(language).toStdString())) {
            QStringList words = splitMnemonic(text(row[1]));
            const int index = list.indexOf.value(comparableWord(words[1]));
            // Another word in the same place; the first that breaks the checksum.
            for (int other = 1; other < 2048; ++other) {
                words[1] = list.words[(index + other) % 2048];
                QList<int> indices;
                for (const QString& word : words)
                    indices.append(list.indexOf.value(comparableWord(word)));
                if (!checksumMatches(indices))
                    break;
            }
            SCOPED_TRACE(words.join(QLatin1Char(' ')).toStdString());
            const QString mnemonic = words.join(QLatin1Char(' '));
            const MnemonicReport report = checkMnemonic(mnemonic);
            // The changed mnemonic is compared with itself here, because the new word may alter
            // which of the two Chinese lists fits.
            EXPECT_TRUE(readsAs(report.language, language, mnemonic));
            EXPECT_EQ(report.checksum, ChecksumState::mismatch);
        }
    }
}

struct ReportCase {
    const char* name;
    QString text;
    std::optional<Bip39Language> language;
    ChecksumState checksum;
    // Positions count from 1: after eleven good words the unknown one is number 12. An empty list
    // of closest words means that no suggestions were given.
    QList<UnknownWord> unknown;
    // Defaulted so that just the cases over a limit have to spell it out.
    bool tooLong = false;
};

class MnemonicReports : public ::testing::TestWithParam<ReportCase> {};

TEST_P(MnemonicReports, NameLanguageChecksumAndUnknownWords) {
    const ReportCase& c = GetParam();
    const MnemonicReport report = checkMnemonic(c.text);
    EXPECT_EQ(report.language, c.language);
    EXPECT_EQ(report.checksum, c.checksum);
    EXPECT_EQ(report.unknownWords, c.unknown);
    EXPECT_EQ(report.tooLong, c.tooLong);
}

// Ends in a space, so that a twelfth word can be appended directly; the eleven-word case trims it.
const QString abandon11 = QStringLiteral("abandon ").repeated(11);
const QStringList aboutFirst{QStringLiteral("about"), QStringLiteral("abuse"),
                             QStringLiteral("adult")};

// The limits are met from both sides. 48 words pass and 49 do not, though 49 take only 389
// characters; 11 times "abandon " is 88 characters, so 912 more make 1000 and pass, while 913 make
// 1001. Over a limit, neither a language nor unknown words are reported. The same holds when no
// word is listed: without a language there is no list to call a word unknown in. Suggestions stop
// after three unknown words, so the one at position 15 has none.
INSTANTIATE_TEST_SUITE_P(
    Cases, MnemonicReports,
    ::testing::Values(
        ReportCase{"empty", QString(), std::nullopt, ChecksumState::notChecked, {}},
        ReportCase{"no listed word",
                   QStringLiteral("xyzzy qwqw"),
                   std::nullopt,
                   ChecksumState::notChecked,
                   {}},
        ReportCase{"eleven words are never checked",
                   abandon11.trimmed(),
                   Bip39Language::english,
                   ChecksumState::notChecked,
                   {}},
        ReportCase{"a typo among english words",
                   abandon11 + QStringLiteral("abuot"),
                   Bip39Language::english,
                   ChecksumState::notChecked,
                   {{12,
                     QStringLiteral("abuot"),
                     {QStringLiteral("about"), QStringLiteral("abuse"), QStringLiteral("adult")}}}},
        ReportCase{
            "the unique beginning names the word",
            abandon11 + QStringLiteral("abouut"),
            Bip39Language::english,
            ChecksumState::notChecked,
            {{12, QStringLiteral("abouut"), {QStringLiteral("about"), QStringLiteral("amount")}}}},
        ReportCase{"only the first unknown words get closest words",
                   abandon11 + QStringLiteral("abuot abuot abuot abuot"),
                   Bip39Language::english,
                   ChecksumState::notChecked,
                   {{12, QStringLiteral("abuot"), aboutFirst},
                    {13, QStringLiteral("abuot"), aboutFirst},
                    {14, QStringLiteral("abuot"), aboutFirst},
                    {15, QStringLiteral("abuot"), {}}}},
        ReportCase{"48 words are still read",
                   QStringLiteral("abandon ").repeated(48),
                   Bip39Language::english,
                   ChecksumState::notChecked,
                   {}},
        ReportCase{"49 words are not a mnemonic",
                   QStringLiteral("abandon ").repeated(48) + QStringLiteral("abuot"),
                   std::nullopt,
                   ChecksumState::notChecked,
                   {},
                   true},
        ReportCase{"more than 1000 characters are not a mnemonic",
                   QStringLiteral("abandon ").repeated(11) + QString(913, u'x'),
                   std::nullopt,
                   ChecksumState::notChecked,
                   {},
                   true},
        ReportCase{"1000 characters are still read",
                   QStringLiteral("abandon ").repeated(11) + QString(912, u'x'),
                   Bip39Language::english,
                   ChecksumState::notChecked,
                   {{12, QString(912, u'x'), {}}}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so spaces are
        // replaced. Case names must keep to letters, digits and spaces and stay distinct.
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// A letter dropped, doubled, swapped with the next, or replaced, at a place that varies with the
// word: the right word should be among the first three suggestions almost always.
TEST(MnemonicCheck, TyposFindTheRightWordAmongThreeSuggestions) {
    const std::vector<std::function<QString(const QString&, qsizetype)>> typos{
        [](QString w, qsizetype at) { return w.remove(at, 1); },
        [](QString w, qsizetype at) { return w.insert(at, w[at]); },
        [](QString w, qsizetype at) {
            // At the last letter there is no neighbour to swap with; the word comes back unchanged
            // and the loop below skips it.
            if (at + 1 < w.size())
                std::swap(w[at], w[at + 1]);
            return w;
        },
        [](QString w, qsizetype at) {
            // Puts e in place of the letter, or a where it already is e, so the letter does
            // change.
            w[at] = w[at] == QLatin1Char('e') ? QLatin1Char('a') : QLatin1Char('e');
            return w;
        },
    };
    for (const Bip39Language language :
         {Bip39Language::english, Bip39Language::french, Bip39Language::spanish}) {
        const Bip39List& list = bip39List(language);
        int tried = 0;
        int found = 0;
        // Every 17th word, from 0 to 2040, samples 121 of the 2048 words and keeps the test quick.
        for (int index = 0; index < list.words.size(); index += 17) {
            const QString& word = list.words[index];
            for (std::size_t kind = 0; kind < typos.size(); ++kind) {
                // For word 0, "abandon", the four kinds hit places 0 to 3 and give "bandon",
                // "abbandon", "abnadon" and "abaedon". The remainder keeps the place inside the
                // word.
                const QString typo = typos[kind](word, (index + kind) % word.size());
                // A typo that changes nothing or happens to be another listed word is not an
                // unknown word, so it does not count as a try.
                if (typo == word || list.contains(typo))
                    continue;
                ++tried;
                found += closestWords(list, typo).contains(word) ? 1 : 0;
            }
        }
        SCOPED_TRACE(bip39ListName(language).toStdString());
        // Asks for 95 percent without integer division. With 484 tries, 460 hits pass (46000
        // against 45980) and 459 do not.
        EXPECT_GE(found * 100, tried * 95) << found << " of " << tried;
    }
}

} // namespace

TEST(MnemonicCheck, CompletionsComeFromTheDetectedListOrTheFirstThatCompletes) {
    const struct {
        const char* name;
        QString text;
        QString firstCompletion;
    } cases[] = {
        // "abeille" is French only, so "ab" completes from the French list.
        {"french detected", QStringLiteral("abeille ab"), QStringLiteral("abaisser")},
        {"nothing detected, english first", QStringLiteral("ab"), QStringLiteral("abandon")},
        {"nothing detected, only japanese completes", QStringLiteral("\u3042\u3044"),
         QStringLiteral("\u3042\u3044\u3053\u304f\u3057\u3093")},
    };
    for (const auto& c : cases) {
        // The cursor is put at the end of the text, so the last word is the one completed.
        const QStringList found =
            completionsFor(checkMnemonic(c.text), c.text, static_cast<int>(c.text.size()));
        ASSERT_FALSE(found.isEmpty()) << c.name;
        EXPECT_EQ(found.first(), c.firstCompletion) << c.name;
    }
}

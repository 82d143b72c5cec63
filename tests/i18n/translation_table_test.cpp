/*
 * Checks the built-in translation rows against a fixture list of keys and against rules that hold
 * within a row. The key test compares both directions, so a key present on one side alone fails.
 * Other tests walk the rows and look at the French, English and Spanish texts: all there, with the
 * same placeholders and fitting punctuation. One test feeds hand-made rows to the placeholder
 * comparison, and the last goes through the table's lookup by key and language instead of the raw
 * rows.
 */
#include "i18n/translation_table.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <array>

namespace {

// The keys the screens use, one a line.
QStringList expectedKeys() {
    QFile file(QStringLiteral(QUILLMARK_FIXTURES "/i18n/keys.txt"));
    // An unreadable fixture gives an empty list, so the caller has to reject an empty result
    // before it compares anything.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList placeholdersOf(const char* text) {
    static const QRegularExpression placeholder(QStringLiteral("\\{[a-z_]+\\}"));
    QStringList names;
    for (const auto& match : placeholder.globalMatch(QString::fromUtf8(text)))
        names << match.captured();
    // Sorting lets word order differ between languages, while repeats stay: "{max} and {n}"
    // matches "{n} / {max}", but "{n} {n}" does not match "{n}".
    names.sort();
    return names;
}

// Callers fill placeholders by name whatever the language, so every language needs the same.
bool placeholdersAgree(const TranslationRow& row) {
    const QStringList english = placeholdersOf(row.en);
    return placeholdersOf(row.fr) == english && placeholdersOf(row.es) == english;
}

TEST(TranslationTableContent, HoldsExactlyTheScreenKeysOnce) {
    const QStringList expected = expectedKeys();
    ASSERT_FALSE(expected.isEmpty()) << "fixture keys.txt not readable";
    QStringList actual;
    for (const TranslationRow& row : builtInRows())
        actual << QString::fromLatin1(row.key);
    // A set drops repeats, so it is smaller than the list when a key occurs twice; the searches
    // below would not notice that.
    EXPECT_EQ(QSet<QString>(actual.begin(), actual.end()).size(), actual.size())
        << "a key has two rows";
    QStringList missing;
    for (const QString& key : expected)
        if (!actual.contains(key))
            missing << key;
    QStringList unexpected;
    for (const QString& key : actual)
        if (!expected.contains(key))
            unexpected << key;
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join(QLatin1Char(' ')).toStdString();
}

TEST(TranslationTableContent, EveryRowHasThreeTextsWithTheSamePlaceholders) {
    for (const TranslationRow& row : builtInRows()) {
        SCOPED_TRACE(row.key);
        for (const char* text : {row.fr, row.en, row.es}) {
            EXPECT_TRUE(text && *text);
        }
        // The expectation above lets the test go on after a null text, so the comparison is
        // skipped for such a row; an empty text is still compared.
        if (row.fr && row.en && row.es) {
            EXPECT_TRUE(placeholdersAgree(row));
        }
    }
}

TEST(TranslationTableContent, PlaceholderCheckCatchesALanguageThatDropsOne) {
    EXPECT_TRUE(placeholdersAgree({"k", "{n} / {max}", "{max} and {n}", "{n}{max}"}));
    EXPECT_FALSE(placeholdersAgree({"k", "mots", "{n} words", "{n} palabras"}));
    EXPECT_FALSE(placeholdersAgree({"k", "{n} mots", "{n} words", "{m} palabras"}));
    EXPECT_FALSE(placeholdersAgree({"k", "{n} {n}", "{n} words", "{n} palabras"}));
}

// French sets a space before two-part punctuation; Spanish opens questions and exclamations.
TEST(TranslationTableContent, PunctuationFollowsEachLanguage) {
    // "Quoi?" is caught and "Quoi ?" is not. A colon counts only before white space or the end of
    // the text, so "12:30" passes.
    static const QRegularExpression frenchTight(QStringLiteral("\\S[?!;]|\\S:(\\s|$)"));
    for (const TranslationRow& row : builtInRows()) {
        SCOPED_TRACE(row.key);
        const QString french = QString::fromUtf8(row.fr);
        const QString spanish = QString::fromUtf8(row.es);
        EXPECT_FALSE(french.contains(frenchTight)) << french.toStdString();
        EXPECT_EQ(spanish.count(QLatin1Char('?')), spanish.count(QChar(0xBF)));
        EXPECT_EQ(spanish.count(QLatin1Char('!')), spanish.count(QChar(0xA1)));
    }
}

TEST(TranslationTableContent, InstallStepNamesTheProductAndItsSite) {
    for (const QString& language :
         {QStringLiteral("fr"), QStringLiteral("en"), QStringLiteral("es")}) {
        // A missing text becomes an empty string, so both checks below fail and name the language.
        const QString text =
            builtInTable().text(QStringLiteral("export_step_app"), language).value_or(QString());
        EXPECT_TRUE(text.contains(QLatin1String("Quillmark"))) << language.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String(QUILLMARK_WEBSITE))) << language.toStdString();
    }
}

} // namespace

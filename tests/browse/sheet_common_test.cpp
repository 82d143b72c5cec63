/*
 * Checks the text helpers a sheet is built from: cutting packet text into lines, deriving a file
 * name, choosing the label and stamping the issue time. The wrapping and file-name checks are
 * table-driven, with a case struct feeding a parameterised test. Times are passed in as fixed
 * values with an explicit offset, and a LanguageScope pins the language where the expected text
 * depends on it, so the machine's own settings don't matter.
 */
#include "browse/sheet_common.h"

#include "i18n/translate.h"
#include "sheet_test_support.h"
#include "storage/temporary_files.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

QString repeated(char c, int count) {
    return QString(count, QLatin1Char(c));
}

struct WrapCase {
    // Becomes the test-name suffix through the lambda that ends the table, so it must be unique
    // and hold only letters, digits and underscores, as GoogleTest requires.
    const char* name;
    QString text;
    QString expected;
};

class WrapPacketTextTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapPacketTextTest, CutsIntoHandCopyLines) {
    EXPECT_EQ(wrapPacketText(GetParam().text), GetParam().expected);
}

const QString line64a = repeated('a', 64);
const QString line64b = repeated('b', 64);
const QString line64c = repeated('c', 64);
const QString grin = QStringLiteral("\U0001F600"); // two UTF-16 units, one character

// Lines are cut after 64 characters: 200 characters give 64 + 64 + 64 + 8 with three breaks, and
// 128 give a single break with none at the end. After 63 letters, a cut at 64 UTF-16 units would
// split the emoji, so that line holds 65 units.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapPacketTextTest,
    ::testing::Values(
        WrapCase{"Empty", {}, {}},
        WrapCase{"ShortTextStaysWhole", QStringLiteral("{\"Version\":2}"),
                 QStringLiteral("{\"Version\":2}")},
        WrapCase{"TwoHundredCharacters", line64a + line64b + line64c + repeated('d', 8),
                 line64a + '\n' + line64b + '\n' + line64c + '\n' + repeated('d', 8)},
        WrapCase{"ExactMultipleHasNoTrailingBreak", line64a + line64b, line64a + '\n' + line64b},
        // A space before the cut pulls the next character onto the line, so no line ends or
        // starts next to a space.
        WrapCase{"NoBreakNextToASpace", repeated('a', 63) + " b" + repeated('c', 70),
                 repeated('a', 63) + " b" + '\n' + line64c + '\n' + repeated('c', 6)},
        WrapCase{"SpacesRunningOnToTheEnd", line64a + "   ", line64a + "   \n"},
        WrapCase{"NoCutInsideASurrogatePair", repeated('a', 63) + grin + repeated('b', 10),
                 repeated('a', 63) + grin + '\n' + repeated('b', 10)}),
    [](const auto& info) { return std::string(info.param.name); });

struct FileNameCase {
    const char* name;
    QString label;
    QString extension;
    QString expected;
};

class SheetFileNameTest : public ::testing::TestWithParam<FileNameCase> {};

TEST_P(SheetFileNameTest, SanitisesLabelAndStampsUtcTime) {
    // The empty-label case expects the English no-label text, so the language must be set before
    // the name is built.
    const LanguageScope english(QStringLiteral("en"));
    // 12:20:30 at UTC+2 is 10:20:30 UTC.
    const QDateTime now(QDate(2025, 1, 15), QTime(12, 20, 30, 999), QTimeZone(2 * 3600));
    EXPECT_EQ(sheetFileName(samplePacket(GetParam().label), GetParam().extension, now),
              GetParam().expected);
}

// Letters become lower case, and each character other than an ASCII letter, digit, dash or
// underscore becomes one underscore. "(été)" gives "__t__", and the separator before the time adds
// a third trailing underscore.
INSTANTIATE_TEST_SUITE_P(
    Cases, SheetFileNameTest,
    ::testing::Values(
        FileNameCase{"SpacesAndSigns", QStringLiteral("Cold wallet #2"), QStringLiteral(".pdf"),
                     QStringLiteral("quillmark_cold_wallet__2_20250115T102030.pdf")},
        FileNameCase{"AccentsAndBrackets", QStringLiteral("Mes fonds (été)"),
                     QStringLiteral(".html"),
                     QStringLiteral("quillmark_mes_fonds___t___20250115T102030.html")},
        FileNameCase{"DashAndUnderscoreKept", QStringLiteral("A-b_C"), QStringLiteral(".pdf"),
                     QStringLiteral("quillmark_a-b_c_20250115T102030.pdf")},
        FileNameCase{"OneUnderscorePerCharacter", QStringLiteral("x") + grin,
                     QStringLiteral(".pdf"), QStringLiteral("quillmark_x__20250115T102030.pdf")},
        FileNameCase{"EmptyLabelUsesNoLabelText",
                     {},
                     QStringLiteral(".pdf"),
                     QStringLiteral("quillmark__none__20250115T102030.pdf")}),
    [](const auto& info) { return std::string(info.param.name); });

// The sheet is written through a temporary file whose name is longer than the sheet's.
TEST(SheetFileNameLengthTest, ALongLabelLeavesRoomForTheTemporaryFileName) {
    const QDateTime now(QDate(2025, 1, 15), QTime(12, 20, 30), QTimeZone::utc());
    const QString name =
        sheetFileName(samplePacket(repeated('a', 400)), QStringLiteral(".html"), now);
    EXPECT_TRUE(name.startsWith(QStringLiteral("quillmark_aaa")));
    // File systems commonly limit a name to 255 bytes, not characters, hence the UTF-8 size.
    EXPECT_LE(name.toUtf8().size() + maxTemporaryNameGrowth, 255);
}

TEST(SheetLabelTest, EmptyLabelShowsTranslatedNoLabelText) {
    const LanguageScope spanish(QStringLiteral("es"));
    EXPECT_EQ(sheetLabel(samplePacket({})), translate(QStringLiteral("export_no_label")));
    EXPECT_EQ(sheetLabel(samplePacket(QStringLiteral("Ledger"))), QStringLiteral("Ledger"));
}

TEST(IssuedAtTest, IsUtcToTheMinute) {
    // At UTC-5 this is 04:59:59.999 on the next day, which also moves the month and year. Seconds
    // are dropped: rounding would give 05:00.
    const QDateTime now(QDate(2025, 12, 31), QTime(23, 59, 59, 999), QTimeZone(-5 * 3600));
    EXPECT_EQ(issuedAt(now), QStringLiteral("2026-01-01 04:59"));
}

} // namespace

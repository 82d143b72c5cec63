/*
 * Checks that formatCardDate turns a stored UTC timestamp into local time with month names in the
 * chosen language. The base fixture sets the zone to one hour ahead of UTC before each case and
 * restores the old setting afterwards, so the expected texts don't depend on the machine. Text
 * that isn't a date is expected back unchanged.
 */
#include "browse/card_date.h"

#include "sheet_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

// The machine's clock one hour ahead of UTC (POSIX zones count westwards, hence the minus).
class OneHourAheadZone : public ::testing::Test {
protected:
    void SetUp() override {
        const char* zone = std::getenv("TZ");
        // Copied before qputenv, because the pointer from getenv may not outlive a change of TZ.
        previous_ = zone ? QByteArray(zone) : QByteArray();
        // Keeps an unset TZ apart from an empty one, so TearDown can remove the variable instead
        // of leaving it empty.
        hadZone_ = zone != nullptr;
        qputenv("TZ", "QMT-1");
        tzset();
    }
    void TearDown() override {
        if (hadZone_)
            qputenv("TZ", previous_);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray previous_;
    bool hadZone_ = false;
};

struct DateCase {
    const char* name;
    const char* language;
    QString stored;
    QString expected;
};

class FormatCardDateTest : public OneHourAheadZone,
                           public ::testing::WithParamInterface<DateCase> {};

TEST_P(FormatCardDateTest, LocalTimeWithTheLanguagesMonthNames) {
    const LanguageScope language(QString::fromLatin1(GetParam().language));
    EXPECT_EQ(formatCardDate(GetParam().stored), GetParam().expected);
}

// 08:04 UTC reads 09:04 in the test zone; the case at 23:30 on 31 December likewise lands on 1
// January at 00:30.
const QString march5 = QStringLiteral("2024-03-05T08:04:00.000Z");

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatCardDateTest,
    ::testing::Values(
        DateCase{"English", "en", march5, QStringLiteral("05 Mar 2024 · 09:04")},
        DateCase{"French", "fr", march5, QStringLiteral("05 mars 2024 · 09:04")},
        DateCase{"Spanish", "es", march5, QStringLiteral("05 mar 2024 · 09:04")},
        DateCase{"MicrosecondsAndNextDay", "en", QStringLiteral("2025-12-31T23:30:00.123456Z"),
                 QStringLiteral("01 Jan 2026 · 00:30")},
        DateCase{"NotADate", "en", QStringLiteral("yesterday"), QStringLiteral("yesterday")},
        DateCase{"Empty", "fr", QString(), QString()}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

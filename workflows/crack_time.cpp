/*
 * Estimates how long guessing a password takes and words it for the user. crackSeconds turns a
 * number of guesses and a hardware speed into seconds. crackTimeText gives the two extremes fixed
 * texts; in between it picks a unit and a rounded count for a translated one.
 */
#include "workflows/crack_time.h"

#include "i18n/translate.h"

#include <QLocale>

#include <cmath>
#include <iterator>

namespace {
constexpr double minute = 60;
constexpr double hour = 60 * minute;
constexpr double day = secondsInADay;
constexpr double year = secondsInAYear;
constexpr double century = 100 * year;
constexpr double universeAge = 13.8e9 * year;

struct Unit {
    double seconds;
    const char* one;  // key for a count of 1
    const char* many; // key with {n}
};

// Must stay in ascending order: rounded() climbs it and stops at the first unit the time does not
// reach.
constexpr Unit units[] = {
    {1, "pwd_time_second", "pwd_time_seconds"}, {minute, "pwd_time_minute", "pwd_time_minutes"},
    {hour, "pwd_time_hour", "pwd_time_hours"},  {day, "pwd_time_day", "pwd_time_days"},
    {year, "pwd_time_year", "pwd_time_years"},  {century, "pwd_time_century", "pwd_time_centuries"},
};

// Whole numbers below 100; two significant digits above, since nobody needs 12 345 centuries.
double roundedCount(double count) {
    const double whole = std::round(count);
    if (whole < 100)
        return whole;
    // The step is a tenth of the leading power of ten: 12 345 gives 1000, so the result is 12 000.
    const double step = std::pow(10.0, std::floor(std::log10(whole)) - 1);
    return std::round(whole / step) * step;
}

struct Rounded {
    const Unit* unit;
    double count;
};

// The largest unit the time reaches, or the next one when the count rounds up to it: 59.7
// seconds are about 1 minute.
Rounded rounded(double seconds) {
    std::size_t index = 0;
    while (index + 1 < std::size(units) && seconds >= units[index + 1].seconds)
        ++index;
    double count = roundedCount(seconds / units[index].seconds);
    // 23.8 hours round to 24, which fills a day, so the count is taken again as 1 day.
    if (index + 1 < std::size(units) && count * units[index].seconds >= units[index + 1].seconds) {
        ++index;
        count = roundedCount(seconds / units[index].seconds);
    }
    return {&units[index], count};
}
} // namespace

double crackSeconds(double log10Guesses, int kdfIterations, double cards) {
    const double guessesPerSecond = cards * gpuPbkdf2Sha512IterationsPerSecond / kdfIterations;
    // With one card and 600000 iterations, about 5833 guesses a second, 10^12 guesses take about
    // 1.7e8 seconds, or 5 years.
    return std::pow(10.0, log10Guesses - std::log10(guessesPerSecond));
}

QString crackTimeText(double seconds) {
    if (seconds < 1)
        return translate(QStringLiteral("pwd_time_under_second"));
    // An infinite time from a huge exponent also ends here, before any unit is chosen.
    if (seconds >= universeAge)
        return translate(QStringLiteral("pwd_time_universe"));
    const auto [unit, count] = rounded(seconds);
    if (count == 1)
        return translate(QString::fromLatin1(unit->one));
    const QString number = QLocale(currentLanguage()).toString(count, 'f', 0);
    return translate(QString::fromLatin1(unit->many), {{QStringLiteral("n"), number}});
}

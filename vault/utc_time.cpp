/*
 * Reads the system clock and turns microsecond UTC times into text or epoch milliseconds, by
 * calendar arithmetic alone, with no time zone lookup.
 */
#include "vault/utc_time.h"

UtcMicros systemUtcNow() {
    return std::chrono::floor<std::chrono::microseconds>(std::chrono::system_clock::now());
}

QString formatCreatedUtc(UtcMicros time) {
    using namespace std::chrono;
    // Floor rounds toward the past, so the time of day below stays non-negative also for times
    // before 1970.
    const auto day = floor<days>(time);
    const year_month_day date(day);
    const hh_mm_ss clock(time - day);
    const auto micros = clock.subseconds().count();
    const auto twoDigits = [](auto value) {
        return QStringLiteral("%1").arg(static_cast<long long>(value), 2, 10, QLatin1Char('0'));
    };
    QString text =
        QStringLiteral("%1-%2-%3T%4:%5:%6.%7")
            .arg(static_cast<int>(date.year()), 4, 10, QLatin1Char('0'))
            .arg(twoDigits(static_cast<unsigned>(date.month())),
                 twoDigits(static_cast<unsigned>(date.day())), twoDigits(clock.hours().count()),
                 twoDigits(clock.minutes().count()), twoDigits(clock.seconds().count()))
            .arg(micros / 1000, 3, 10, QLatin1Char('0'));
    // Padded to three digits: 589007 microseconds give .589 and then 007, while 589000 stop at
    // .589.
    if (micros % 1000 != 0)
        text += QStringLiteral("%1").arg(micros % 1000, 3, 10, QLatin1Char('0'));
    return text + QLatin1Char('Z');
}

qint64 toEpochMillis(UtcMicros time) {
    return std::chrono::floor<std::chrono::milliseconds>(time).time_since_epoch().count();
}

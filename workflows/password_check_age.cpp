/*
 * Turns the time of a packet's last password check into a translated phrase and a flag, set when
 * the check is at least a year old or was never made. Age is counted in whole elapsed days, not
 * calendar dates, and the phrase uses the largest unit that fits.
 */
#include "workflows/password_check_age.h"

#include "i18n/translate.h"
#include "lock/clock.h"
#include "platform/preference_store.h"
#include "platform/service_registry.h"
#include "workflows/password_check_record.h"

#include <algorithm>

namespace {
constexpr qint64 msPerDay = 24LL * 60 * 60 * 1000;
constexpr qint64 daysPerMonth = 30;
constexpr qint64 daysPerYear = 365;

// `oneKey` for a count of 1, `manyKey` with {n} otherwise.
QString counted(qint64 n, const char* oneKey, const char* manyKey) {
    if (n == 1)
        return translate(QString::fromLatin1(oneKey));
    return translate(QString::fromLatin1(manyKey), {{QStringLiteral("n"), QString::number(n)}});
}

QString agoText(qint64 days) {
    if (days < 1)
        return translate(QStringLiteral("pwcheck_today"));
    if (days < daysPerMonth)
        return counted(days, "pwcheck_day", "pwcheck_days");
    // Months count 30 days, so days 360 to 364 would come out as 12; the cap holds them at 11
    // until the year is full.
    if (days < daysPerYear)
        return counted(std::min<qint64>(days / daysPerMonth, 11), "pwcheck_month",
                       "pwcheck_months");
    return counted(days / daysPerYear, "pwcheck_year", "pwcheck_years");
}
} // namespace

PasswordCheckAge passwordCheckAge(std::optional<qint64> checkedMs, qint64 nowMs) {
    if (!checkedMs)
        return {translate(QStringLiteral("pwcheck_never")), true};
    // A check dated in the future (the clock was set back) reads as today.
    const qint64 days = std::max<qint64>(0, nowMs - *checkedMs) / msPerDay;
    // The flag turns on together with the first year phrase: 364 days leave it off, 365 set it.
    return {agoText(days), days >= daysPerYear};
}

PasswordCheckAge packetPasswordCheckAge(const QString& id) {
    return passwordCheckAge(lastPasswordCheck(services().get<PreferenceStore>(), id),
                            appClock().nowMs());
}

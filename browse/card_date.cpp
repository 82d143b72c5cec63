/*
 * Reformats an ISO timestamp for display and hands back the input itself when parsing fails.
 */
#include "browse/card_date.h"

#include "i18n/translate.h"

#include <QDateTime>
#include <QLocale>

QString formatCardDate(const QString& text) {
    const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid())
        return text;
    // Text ending in Z parses as UTC, so the shift to local time must come before formatting.
    return QLocale(currentLanguage())
        .toString(time.toLocalTime(), QStringLiteral("dd MMM yyyy · HH:mm"));
}

/*
 * Settles the label of a new packet, falling back to a translated day and month when the text is
 * blank.
 */
#include "workflows/default_label.h"

#include "i18n/translate.h"
#include "lock/clock.h"

#include <QDateTime>

QString defaultLabel(QDate localDate) {
    return translate(QStringLiteral("encrypt_default_label"),
                     {{QStringLiteral("day"), QString::number(localDate.day())},
                      {QStringLiteral("month"), QString::number(localDate.month())}});
}

QString packetLabel(const QString& labelText) {
    const QString trimmed = labelText.trimmed();
    if (!trimmed.isEmpty())
        return trimmed;
    // fromMSecsSinceEpoch yields local time, so the date turns at local midnight, not at UTC
    // midnight.
    return defaultLabel(QDateTime::fromMSecsSinceEpoch(appClock().nowMs()).date());
}

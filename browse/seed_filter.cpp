/*
 * Picks list rows by label and words the seed count. The rows returned are indexes into the list
 * passed in, valid only while its order stays the same.
 */
#include "browse/seed_filter.h"

QList<qsizetype> rowsMatchingLabel(const QList<SeedPacket>& packets, const QString& query) {
    QList<qsizetype> rows;
    rows.reserve(packets.size());
    for (qsizetype row = 0; row < packets.size(); ++row)
        if (query.isEmpty() || packets[row].label.contains(query, Qt::CaseInsensitive))
            rows.append(row);
    return rows;
}

QString seedCountLine(qsizetype count) {
    return QString::number(count) +
           (count >= 2 ? QStringLiteral(" seeds") : QStringLiteral(" seed"));
}

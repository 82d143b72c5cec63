#include "browse/seed_filter.h"

#include <algorithm>

namespace {
// The text as the search compares it: case folded, with accents and other combining marks left
// out, so that "epargne" finds "Épargne" whichever way the accent was typed. Most labels are
// ASCII, which skips the decomposition on each key press over a long list.
QString searchForm(const QString& text) {
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; }))
        return text.toCaseFolded();
    QString folded;
    for (const QChar c : text.normalized(QString::NormalizationForm_KD))
        if (c.category() != QChar::Mark_NonSpacing)
            folded.append(c);
    return folded.toCaseFolded();
}
} // namespace

QList<qsizetype> rowsMatchingLabel(const QList<SeedPacket>& packets, const QString& query) {
    QList<qsizetype> rows;
    rows.reserve(packets.size());
    const QString wanted = searchForm(query);
    for (qsizetype row = 0; row < packets.size(); ++row)
        if (wanted.isEmpty() || searchForm(packets[row].label).contains(wanted))
            rows.append(row);
    return rows;
}

QString seedCountLine(qsizetype count) {
    return QString::number(count) +
           (count >= 2 ? QStringLiteral(" seeds") : QStringLiteral(" seed"));
}

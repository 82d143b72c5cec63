#pragma once

#include "vault/seed_packet.h"

#include <QList>
#include <QString>

// Rows of `packets` whose label contains `query`, ignoring case and accents ("epargne" finds
// "Épargne enfants"), in list order; every row when the query is empty. Only the label is
// searched.
QList<qsizetype> rowsMatchingLabel(const QList<SeedPacket>& packets, const QString& query);

// "1 seed", "0 seed", "3 seeds": the same two words in every language.
QString seedCountLine(qsizetype count);

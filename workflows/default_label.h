#pragma once

#include <QDate>
#include <QString>

// "Seed {day}/{month}" for the given local date, without leading zeros (14 March: "Seed 14/3").
QString defaultLabel(QDate localDate);
// The label a new packet gets: the trimmed label text, or the default label of today's local
// date (read from appClock()) when that is empty.
QString packetLabel(const QString& labelText);

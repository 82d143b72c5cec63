#pragma once

#include <QString>

// "dd MMM yyyy · HH:mm" of an ISO 8601 date and time, in local time, with the month
// abbreviations of the current language. Text that is not a date comes back unchanged.
QString formatCardDate(const QString& text);

#pragma once

#include <QString>

// 0 for an empty password; otherwise one point each for 12 and for 20 characters, for ASCII
// upper- and lower-case letters together, for a digit and for a character of
// !@#$%^&*(),.?":{}|<>, capped at 4.
int passwordStrength(const QString& password);

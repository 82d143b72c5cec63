#pragma once

#include <QString>

#include <optional>

// How long ago the password was last checked, in words of the current language ("Password
// checked 3 months ago"), and whether to remind the user: never checked, or not for a year.
struct PasswordCheckAge {
    QString text;
    bool remind = false;
};

PasswordCheckAge passwordCheckAge(std::optional<qint64> checkedMs, qint64 nowMs);
// The same for a packet, from the app's preferences and clock (UI thread).
PasswordCheckAge packetPasswordCheckAge(const QString& id);

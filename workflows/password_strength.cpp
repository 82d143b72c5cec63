/*
 * Scores a password from 0 to 4 by its length and by the kinds of ASCII characters found in it.
 */
#include "workflows/password_strength.h"

#include <QLatin1String>

#include <algorithm>

namespace {
constexpr int maxStrength = 4;

bool containsAny(const QString& text, char first, char last) {
    return std::any_of(text.cbegin(), text.cend(),
                       [&](QChar c) { return c.unicode() >= first && c.unicode() <= last; });
}

bool containsSpecial(const QString& text) {
    const QLatin1String specials("!@#$%^&*(),.?\":{}|<>");
    return std::any_of(text.cbegin(), text.cend(), [&](QChar c) { return specials.contains(c); });
}
} // namespace

int passwordStrength(const QString& password) {
    if (password.isEmpty())
        return 0;
    // Five points can be earned. "Abcdefghij1!" has 12 characters, mixed case, a digit and a
    // special: 4. The same mix in 20 characters makes 5, which the cap brings to 4.
    const int points = int(password.size() >= 12) + int(password.size() >= 20) +
                       int(containsAny(password, 'A', 'Z') && containsAny(password, 'a', 'z')) +
                       int(containsAny(password, '0', '9')) + int(containsSpecial(password));
    return std::min(points, maxStrength);
}

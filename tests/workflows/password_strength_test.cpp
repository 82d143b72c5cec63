#include "workflows/password_strength.h"

#include "tests/fakes/qstring_printer.h"

#include <gtest/gtest.h>

namespace {
TEST(PasswordStrengthTest, OnePointPerRuleCappedAtFour) {
    const struct {
        const char16_t* password;
        int strength;
    } cases[] = {
        {u"", 0},
        {u"abcdefgh", 0},
        {u"ABCDEFGH", 0},             // upper case alone earns nothing
        {u"Abcdefgh", 1},             // upper and lower together
        {u"abcdefg1", 1},             // a digit
        {u"abcdefg!", 1},             // a character of the special set
        {u"abcdefg\"", 1},            // the double quote is in the set
        {u"abcdefg-", 0},             // the hyphen is not
        {u"abcdefghijkl", 1},         // 12 characters
        {u"abcdefghijklmnopqrst", 2}, // 20 characters count twice
        {u"Abcdefghij1!xy", 4},       // 14 characters, every class
        {u"Abcdefghij1!xyzuvwst", 4}, // 20 characters cannot raise it past 4
        {u"Ééééééééééééé", 1},        // only the length: letters outside ASCII do not count
        {u"abcdefg\u0661", 0},        // nor digits outside ASCII
    };
    for (const auto& c : cases) {
        const QString password = QString::fromUtf16(c.password);
        EXPECT_EQ(passwordStrength(password), c.strength) << password.toStdString();
    }
}
} // namespace

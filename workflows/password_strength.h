#pragma once

#include <QString>
#include <QStringList>

// How long a thief with the sheet needs to find a password: zxcvbn's estimate of the guesses
// (common passwords, names, English words, keyboard walks, dates, repeats, l33t), lowered by the
// French and Spanish words it does not know and by the packet's own label and seed words, then
// turned into time at the packet's cost per guess on graphics cards.
//
//   const PasswordStrength strength = measurePassword(password, {label, seedText});
//   if (strength.level <= StrengthLevel::Weak) ...  // ask before sealing
//   crackTimeText(strength.oneCardSeconds);
enum class StrengthLevel {
    Empty,
    TooShort,   // under the 8 characters a password needs; not rated
    VeryWeak,   // below a day on one graphics card
    Weak,       // below a year on one card
    Medium,     // below a year on 10 000 cards
    Strong,     // below a century on 10 000 cards
    VeryStrong, // beyond
};

inline constexpr int minPasswordLength = 8;
inline constexpr int defaultKdfIterations = 600000;

struct PasswordStrength {
    StrengthLevel level = StrengthLevel::Empty;
    double log10Guesses = 0;
    double oneCardSeconds = 0;
    double manyCardsSeconds = 0; // on graphicsCardFarm cards
};

// `userTexts` are texts that belong to the packet (its label, its mnemonic): every word of
// them counts as known to the thief. Empty and too short passwords get their level alone.
PasswordStrength measurePassword(const QString& password, const QStringList& userTexts = {},
                                 int kdfIterations = defaultKdfIterations);

// The level's translation key ("pwd_strength_very_weak" ...), empty for Empty.
QString strengthLevelKey(StrengthLevel level);

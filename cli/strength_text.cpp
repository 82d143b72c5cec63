/*
 * Puts a password's rating into English, as a bare level word and as a warning sentence built from
 * that word and the time for one card.
 */
#include "cli/strength_text.h"

#include "workflows/crack_time.h"

QString strengthLevelWord(StrengthLevel level) {
    switch (level) {
    case StrengthLevel::Empty:
    case StrengthLevel::TooShort:
        return QStringLiteral("too short");
    case StrengthLevel::VeryWeak:
        return QStringLiteral("very weak");
    case StrengthLevel::Weak:
        return QStringLiteral("weak");
    case StrengthLevel::Medium:
        return QStringLiteral("medium");
    case StrengthLevel::Strong:
        return QStringLiteral("strong");
    case StrengthLevel::VeryStrong:
        return QStringLiteral("very strong");
    }
    // Reached only by a value outside the cases above; without a default case, compilers can point
    // out a missing enumerator.
    return QString();
}

QString weakPasswordWarning(const PasswordStrength& strength) {
    // Empty and TooShort also give no warning, so an empty result does not mean a strong password.
    if (strength.level != StrengthLevel::VeryWeak && strength.level != StrengthLevel::Weak)
        return QString();
    return QStringLiteral("warning: the password is %1: a thief with the sheet and one graphics "
                          "card would find it in %2; the packet is made anyway\n")
        .arg(strengthLevelWord(strength.level), crackTimeText(strength.oneCardSeconds));
}

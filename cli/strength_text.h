#pragma once

#include "workflows/password_strength.h"

#include <QString>

// The level in English words: "very weak", "weak", "medium", "strong", "very strong"; "too
// short" under 8 characters.
QString strengthLevelWord(StrengthLevel level);

// The warning that encrypt prints before sealing with a very weak or weak password; empty for
// a stronger one.
QString weakPasswordWarning(const PasswordStrength& strength);

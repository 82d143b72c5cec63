#pragma once

#include "workflows/password_strength.h"

#include <functional>

class QWidget;

// Before a very weak or weak password seals a seed: how long a thief with the sheet needs on
// one graphics card, "Seal anyway" (yes) or "Choose another" (no).
void askAboutWeakPassword(QWidget* screen, const PasswordStrength& strength,
                          std::function<void(bool sealAnyway)> answer);

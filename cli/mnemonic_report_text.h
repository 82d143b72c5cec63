#pragma once

#include "vault/mnemonic_check.h"

#include <QString>

// "french", or "none" when no word is in any list.
QString reportLanguageName(const MnemonicReport& report);
// "ok", "mismatch" or "not checked".
QString checksumText(ChecksumState state);
// "word N: not in the list; closest: a, b, c" (the typed word itself is never printed).
QString unknownWordLine(const UnknownWord& word);

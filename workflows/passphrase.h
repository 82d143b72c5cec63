#pragma once

#include <QString>

// A passphrase of `words` words drawn uniformly with the secure random source from the EFF's
// large word list (7 776 words, 12.9 bits each: six give about 77 bits), joined by spaces.
// Throws std::runtime_error when the random source or the word list fails.
inline constexpr int defaultPassphraseWords = 6;
inline constexpr int minPassphraseWords = 4;
QString generatePassphrase(int words = defaultPassphraseWords);

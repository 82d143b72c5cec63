#pragma once

#include <QString>

// One current high-end graphics card computes about 3.5e9 PBKDF2-HMAC-SHA512 iterations a
// second: hashcat's mode 12100 benchmarks on 2023-2024 cards (RTX 4090 class). A guess at a
// packet's password costs its KdfIterations of them.
inline constexpr double gpuPbkdf2Sha512IterationsPerSecond = 3.5e9;
inline constexpr double secondsInADay = 86400;
inline constexpr double secondsInAYear = 365.25 * secondsInADay;

// The thief with a farm: the "many cards" of the second time.
inline constexpr double graphicsCardFarm = 10000;

// Seconds that `cards` graphics cards need to try `log10Guesses` (log10 of the number of
// guesses) against a packet derived with `kdfIterations`.
double crackSeconds(double log10Guesses, int kdfIterations, double cards);

// The time rounded to a human unit in the current language: "under a second", "about 3
// hours", "about 40 centuries", "longer than the age of the universe".
QString crackTimeText(double seconds);

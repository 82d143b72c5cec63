#pragma once

// The iteration counts a packet may ask to be opened with. The packet sets its own cost, so a
// hostile or damaged file could otherwise keep a core busy for minutes or hours (2^31 - 1
// iterations take about 13 minutes); this system seals with 600 000, and the upper bound leaves
// room for costs raised over the years. PBKDF2 is not defined below one iteration, so a lower
// count never comes from an encryptor.
inline constexpr int minKdfIterations = 1;
inline constexpr int maxKdfIterations = 10'000'000;

constexpr bool kdfCostAccepted(int iterations) {
    return iterations >= minKdfIterations && iterations <= maxKdfIterations;
}

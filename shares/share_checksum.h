#pragma once

#include "shares/word_indices.h"

#include <array>
#include <cstdint>

// The three-word Reed-Solomon checksum over GF(1024) that ends every share. Its customisation
// string tells the two share forms apart: "shamir" for shares whose identifier salts the
// master secret's cipher, "shamir_extendable" for extendable shares.
enum class ShareForm { plain, extendable };

// The checksum words for the data words (every word of the share but the last three).
std::array<std::uint16_t, 3> shareChecksum(ShareForm form, const WordIndices& data);
// Whether the whole share (data and checksum words) checks.
bool shareChecksumMatches(ShareForm form, const WordIndices& words);

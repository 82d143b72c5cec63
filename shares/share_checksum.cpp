/*
 * Computes and verifies the checksum words of a share by running its 10-bit words through a
 * polynomial remainder. The remainder first takes in the form's customisation string, so the same
 * words check under one form and not the other.
 */
#include "shares/share_checksum.h"

#include <string_view>

namespace {
constexpr std::array<std::uint32_t, 10> generator{0xe0e040,   0x1c1c080,  0x3838100,  0x7070200,
                                                  0xe0e0009,  0x1c0c2412, 0x38086c24, 0x3090fc48,
                                                  0x21b1f890, 0x3f3f120};

class Polymod {
public:
    explicit Polymod(ShareForm form) {
        const std::string_view customisation =
            form == ShareForm::extendable ? "shamir_extendable" : "shamir";
        for (const char c : customisation)
            feed(static_cast<unsigned char>(c));
    }

    // The state is 30 bits, three 10-bit words. Each step pushes the top word out and folds it
    // back in, one generator entry for each of its bits. Values must stay below 1024 to keep to
    // their own place.
    void feed(std::uint32_t value) {
        const std::uint32_t top = state_ >> 20;
        state_ = ((state_ & 0xfffff) << 10) ^ value;
        for (std::size_t i = 0; i < generator.size(); ++i)
            if ((top >> i) & 1)
                state_ ^= generator[i];
    }

    std::uint32_t value() const { return state_; }

private:
    std::uint32_t state_ = 1;
};
} // namespace

std::array<std::uint16_t, 3> shareChecksum(ShareForm form, const WordIndices& data) {
    Polymod polymod(form);
    for (const std::uint16_t word : data)
        polymod.feed(word);
    // Three zeros hold the places of the checksum words. XORing the residue into those places,
    // highest word first, makes the full share end at 1, which shareChecksumMatches expects.
    for (int i = 0; i < 3; ++i)
        polymod.feed(0);
    const std::uint32_t residue = polymod.value() ^ 1;
    return {static_cast<std::uint16_t>((residue >> 20) & 1023),
            static_cast<std::uint16_t>((residue >> 10) & 1023),
            static_cast<std::uint16_t>(residue & 1023)};
}

bool shareChecksumMatches(ShareForm form, const WordIndices& words) {
    Polymod polymod(form);
    for (const std::uint16_t word : words)
        polymod.feed(word);
    return polymod.value() == 1;
}

// Share parsing on any typed or scanned text, and on word sequences whose checksum is made to
// match so that the fields behind it are reached: a share is refused with a ShareError or read
// into one that writes back as the same words; a few read shares combine or are refused.
#include "fuzz/fuzz_checks.h"
#include "shares/share_checksum.h"
#include "shares/share_error.h"
#include "shares/share_format.h"
#include "shares/share_sets.h"
#include "shares/share_words.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace {
// Words from the input's own 10-bit values, in the form it picks, with the checksum that
// makes them a well-formed share.
QString checkedWords(FuzzedDataProvider& input) {
    const ShareForm form = input.ConsumeBool() ? ShareForm::extendable : ShareForm::plain;
    const std::size_t count = input.ConsumeIntegralInRange<std::size_t>(0, 64);
    WordIndices data;
    for (std::size_t i = 0; i < count; ++i)
        data.append(input.ConsumeIntegralInRange<std::uint16_t>(0, 1023));
    if (data.size() > 1) {
        // The form flag sits in the second word.
        data[1] = static_cast<std::uint16_t>((data[1] & ~0x10) |
                                             (form == ShareForm::extendable ? 0x10 : 0));
    }
    for (const std::uint16_t word : shareChecksum(form, data))
        data.append(word);
    QStringList words;
    for (const std::uint16_t index : data)
        words.append(shareWords()[index]);
    return words.join(QLatin1Char(' '));
}

QString typedText(FuzzedDataProvider& input) {
    const std::string bytes = input.ConsumeRandomLengthString(1024);
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::optional<Share> read(const QString& text) {
    try {
        Share share = readShare(text, 1);
        require(shareMnemonic(share) == text.simplified().toLower(),
                "a share read writes back as its own words");
        require(share.groupThreshold <= share.groupCount, "a read share has its groups");
        return share;
    } catch (const ShareError& error) {
        require(error.unreadable(), "reading one share fails only as unreadable");
        return std::nullopt;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    std::vector<Share> shares;
    const int count = input.ConsumeIntegralInRange<int>(1, 4);
    for (int i = 0; i < count && input.remaining_bytes() > 0; ++i)
        if (std::optional<Share> share =
                read(input.ConsumeBool() ? checkedWords(input) : typedText(input)))
            shares.push_back(std::move(*share));
    if (shares.empty())
        return 0;
    // The exponent of a read share can ask for 80 million iterations: keep runs short.
    for (const Share& share : shares)
        if (share.exponent > 0)
            return 0;
    try {
        combineShares(shares, "");
    } catch (const ShareError& error) {
        require(!error.unreadable(), "combining read shares fails only as a set");
    }
    return 0;
}

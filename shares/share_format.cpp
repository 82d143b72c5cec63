/*
 * Converts between a share's fields and its words. Writing range-checks the fields, packs them
 * into 10-bit words with zero padding before the value, and appends the checksum. Reading goes the
 * other way: look up the words, check their count, then the checksum, and only then unpack the
 * fields, so that a typing slip is reported as such and not as a strange field. Both directions
 * must keep the same order and widths of fields. Errors name the share and the word by position
 * and never quote a word.
 */
#include "shares/share_format.h"

#include "i18n/translate.h"
#include "lock/wipe.h"
#include "shares/share_error.h"
#include "shares/share_words.h"
#include "vault/mnemonic_check.h"

#include <cstdint>
#include <stdexcept>

namespace {
constexpr int wordBits = 10;
constexpr int headerWords = 4; // 40 bits: identifier to member threshold
constexpr int checksumWords = 3;
constexpr int minValueBytes = 16;
// Rounds the value's bits up to whole words: 16 bytes are 128 bits, so 13 words and 20 with header
// and checksum; 64 bytes make 52 and 59.
constexpr int wordsFor(int valueBytes) {
    return headerWords + checksumWords + (valueBytes * 8 + wordBits - 1) / wordBits;
}
constexpr int minWords = wordsFor(minValueBytes);
// Secrets of up to 512 bits, twice the longest seed: longer text is no share, and the search
// for a wrong word grows with the square of the length.
constexpr int maxWords = wordsFor(64);

// Bits into 10-bit words, most significant first.
class WordWriter {
public:
    // Takes the lowest `bits` bits of the value. Bits short of a full word stay pending and take()
    // does not return them, so the widths written must add up to a multiple of 10.
    void write(std::uint32_t value, int bits) {
        for (int b = bits - 1; b >= 0; --b) {
            pending_ = static_cast<std::uint16_t>((pending_ << 1) | ((value >> b) & 1));
            if (++pendingBits_ == wordBits) {
                words_.append(pending_);
                pending_ = 0;
                pendingBits_ = 0;
            }
        }
    }
    WordIndices take() { return std::move(words_); }

private:
    WordIndices words_;
    std::uint16_t pending_ = 0;
    int pendingBits_ = 0;
};

// Bits out of 10-bit words, most significant first.
class WordReader {
public:
    explicit WordReader(const WordIndices& words)
        : words_(words) {}
    // Reads on from where the last call stopped, across word borders, and gives 0 for zero bits.
    // It does not check for the end; the caller must not ask for more bits than the words hold.
    std::uint32_t read(int bits) {
        std::uint32_t value = 0;
        for (int b = 0; b < bits; ++b, ++position_)
            value = (value << 1) | ((words_[static_cast<std::size_t>(position_ / wordBits)] >>
                                     (wordBits - 1 - position_ % wordBits)) &
                                    1u);
        return value;
    }

private:
    // A reference: the words must outlive the reader.
    const WordIndices& words_;
    int position_ = 0;
};

ShareForm formOf(const WordIndices& words) {
    // The flag is the 16th bit, after the 15 of the identifier.
    return (words[1] >> 4) & 1 ? ShareForm::extendable : ShareForm::plain;
}

bool checks(const WordIndices& words) {
    return shareChecksumMatches(formOf(words), words);
}

// The one word whose change would make the checksum match, 1 for the first, or 0. The code
// catches any three wrong words, so a single wrong word is the only one that can mend it.
int wordThatMendsChecksum(WordIndices& words) {
    // Tries the 1023 other values at each place, up to 59 places, with a full checksum each time.
    // The words are edited in place and put back before returning. A candidate for the second word
    // may flip the form flag, and checks() then uses the other form's string.
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::uint16_t typed = words[i];
        for (std::uint16_t candidate = 0; candidate < 1024; ++candidate) {
            words[i] = candidate;
            if (candidate != typed && checks(words)) {
                words[i] = typed;
                return static_cast<int>(i + 1);
            }
        }
        words[i] = typed;
    }
    return 0;
}

Placeholders shareNumber(int number) {
    return {{QStringLiteral("share"), QString::number(number)}};
}

WordIndices indicesOf(const QString& text, int number) {
    QStringList words = splitMnemonic(text);
    WipeOnExit wipeWords(words);
    WordIndices indices;
    indices.reserve(static_cast<std::size_t>(words.size()));
    // Empty text gives no indices and is refused later for its length, not here.
    for (qsizetype i = 0; i < words.size(); ++i) {
        const std::optional<int> index = shareWordIndex(words[i]);
        if (!index) {
            Placeholders values = shareNumber(number);
            values.append({QStringLiteral("word"), QString::number(i + 1)});
            throw ShareError(ShareProblem::unknownWord,
                             translate(QStringLiteral("shares_err_unknown_word"), values), number,
                             static_cast<int>(i + 1));
        }
        indices.append(static_cast<std::uint16_t>(*index));
    }
    return indices;
}

void checkChecksum(WordIndices& indices, int number) {
    // The length comes first: the checksum reads the form from the second word, and the search for
    // a wrong word needs a bounded length.
    if (indices.size() < static_cast<std::size_t>(minWords) ||
        indices.size() > static_cast<std::size_t>(maxWords)) {
        Placeholders values = shareNumber(number);
        values.append({QStringLiteral("count"), QString::number(indices.size())});
        throw ShareError(ShareProblem::badLength,
                         translate(QStringLiteral("shares_err_length"), values), number);
    }
    if (checks(indices))
        return;
    const int word = wordThatMendsChecksum(indices);
    Placeholders values = shareNumber(number);
    values.append({QStringLiteral("word"), QString::number(word)});
    // Word 0 means that no single change helps, and the general message is chosen.
    throw ShareError(ShareProblem::checksum,
                     translate(word ? QStringLiteral("shares_err_checksum_word")
                                    : QStringLiteral("shares_err_checksum"),
                               values),
                     number, word);
}

ShareError badPadding(int number) {
    return ShareError(ShareProblem::badPadding,
                      translate(QStringLiteral("shares_err_padding"), shareNumber(number)), number);
}
} // namespace

WordIndices shareWordIndices(const Share& share) {
    const auto inRange = [](int value, int low, int high) { return value >= low && value <= high; };
    // A group count below its threshold is refused here too, so what gets written also passes that
    // test in readShare.
    if (!inRange(share.identifier, 0, 0x7fff) || !inRange(share.exponent, 0, 15) ||
        !inRange(share.groupIndex, 0, 15) || !inRange(share.groupThreshold, 1, 16) ||
        !inRange(share.groupCount, share.groupThreshold, 16) ||
        !inRange(share.memberIndex, 0, 15) || !inRange(share.memberThreshold, 1, 16) ||
        share.value.size() < minValueBytes || share.value.size() % 2 != 0)
        throw std::invalid_argument("A share field lies out of range");
    WordWriter writer;
    // The header fills 15 + 1 + 6 * 4 = 40 bits, exactly four words. Thresholds and counts run
    // from 1 to 16 and are stored less one to fit 4 bits.
    writer.write(static_cast<std::uint32_t>(share.identifier), 15);
    writer.write(share.form == ShareForm::extendable ? 1 : 0, 1);
    writer.write(static_cast<std::uint32_t>(share.exponent), 4);
    writer.write(static_cast<std::uint32_t>(share.groupIndex), 4);
    writer.write(static_cast<std::uint32_t>(share.groupThreshold - 1), 4);
    writer.write(static_cast<std::uint32_t>(share.groupCount - 1), 4);
    writer.write(static_cast<std::uint32_t>(share.memberIndex), 4);
    writer.write(static_cast<std::uint32_t>(share.memberThreshold - 1), 4);
    const int valueBits = static_cast<int>(share.value.size()) * 8;
    // The padding goes before the value and completes the last word: 128 bits get 2 zeros (13
    // words), 256 bits get 4 (26 words). The outer remainder turns 10 into 0 when nothing is
    // missing.
    writer.write(0, (wordBits - valueBits % wordBits) % wordBits);
    for (std::size_t i = 0; i < share.value.size(); ++i)
        writer.write(share.value.data()[i], 8);
    WordIndices words = writer.take();
    for (const std::uint16_t word : shareChecksum(share.form, words))
        words.append(word);
    return words;
}

QString shareMnemonic(const Share& share) {
    const QStringList& list = shareWords();
    const WordIndices indices = shareWordIndices(share);
    QString text;
    // Words have at most 8 letters: no growth leaves a copy of the share behind.
    text.reserve(static_cast<qsizetype>(indices.size()) * 9);
    for (const std::uint16_t index : indices) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += list[index];
    }
    return text;
}

Share readShare(const QString& words, int number) {
    WordIndices indices = indicesOf(words, number);
    checkChecksum(indices, number);
    const int valueBits = static_cast<int>(indices.size() - headerWords - checksumWords) * wordBits;
    // Values have an even number of bytes, so what exceeds a multiple of 16 bits is padding. 20
    // words leave 130 bits, 2 of them padding; 21 words leave 140, and 12 is more than the 8 a
    // writer can ever need, so no share has that length.
    const int padding = valueBits % 16;
    if (padding > 8)
        throw badPadding(number);
    WordReader reader(indices);
    Share share;
    share.identifier = static_cast<int>(reader.read(15));
    share.form = reader.read(1) ? ShareForm::extendable : ShareForm::plain;
    share.exponent = static_cast<int>(reader.read(4));
    share.groupIndex = static_cast<int>(reader.read(4));
    share.groupThreshold = static_cast<int>(reader.read(4)) + 1;
    share.groupCount = static_cast<int>(reader.read(4)) + 1;
    share.memberIndex = static_cast<int>(reader.read(4));
    share.memberThreshold = static_cast<int>(reader.read(4)) + 1;
    if (share.groupThreshold > share.groupCount)
        throw ShareError(ShareProblem::groupsAboveCount,
                         translate(QStringLiteral("shares_err_groups"), shareNumber(number)),
                         number);
    // The reader now stands right after the 40 header bits, at the padding. With no padding this
    // reads nothing and passes.
    if (reader.read(padding) != 0)
        throw badPadding(number);
    share.value = SecretBytes(static_cast<std::size_t>((valueBits - padding) / 8));
    for (std::size_t i = 0; i < share.value.size(); ++i)
        share.value.data()[i] = static_cast<unsigned char>(reader.read(8));
    return share;
}

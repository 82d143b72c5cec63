/*
 * Rates a password by the cheapest way found to guess it, then converts the guesses into time and
 * a level. zxcvbn runs first, with the packet's own words as an extra dictionary; its pieces then
 * compete with the local words in a shortest-path search over the password's bytes. Both work on
 * the same UTF-8, so their offsets can be mixed. Costs are added in bits and become a power of ten
 * only at the end.
 */
#include "workflows/password_strength.h"

#include "lock/wipe.h"
#include "vault/secret_bytes.h"
#include "workflows/crack_time.h"
#include "workflows/local_words.h"

#include <zxcvbn.h>

#include <QRegularExpression>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <vector>

namespace {
// The packet's own words, NUL-terminated in one wiped buffer, as zxcvbn's user dictionary.
class UserWords {
public:
    explicit UserWords(const QStringList& texts) {
        static const QRegularExpression separators(QStringLiteral("[^\\p{L}\\p{N}]+"));
        QStringList words;
        for (const QString& text : texts) {
            QString lower = text.toLower();
            const WipeOnExit wipeLower(lower);
            words.append(lower.split(separators, Qt::SkipEmptyParts));
            if (QString whole = lower.trimmed(); !whole.isEmpty())
                words.append(whole); // a label of several words, also as one
        }
        // Sized before anything is copied, because pointers_ points into the buffer and growing it
        // would leave them dangling. A UTF-16 unit takes at most 3 bytes in UTF-8, plus one NUL
        // per word: "été" reserves 10 bytes and uses 6.
        qsizetype capacity = 0;
        for (const QString& word : words)
            capacity += 3 * word.size() + 1;
        buffer_ = SecretBytes(static_cast<std::size_t>(capacity));
        char* next = reinterpret_cast<char*>(buffer_.data());
        for (QString& word : words) {
            QByteArray encoded = word.toUtf8();
            pointers_.push_back(next);
            next = std::copy(encoded.cbegin(), encoded.cend(), next) + 1; // keeps its NUL
            wipe(encoded);
            wipe(word);
        }
        // zxcvbn walks the list up to this null pointer; with no words it is the only entry.
        pointers_.push_back(nullptr);
    }

    // The pointers are valid only while this object lives.
    const char** list() { return pointers_.data(); }

private:
    SecretBytes buffer_;
    std::vector<const char*> pointers_;
};

// A stretch of the password and the bits of guesses it costs.
struct Piece {
    int begin;
    int end;
    double bits;
};

// zxcvbn's estimate: its total and the pieces it found, which add up to it.
struct ZxcvbnEstimate {
    double bits = 0;
    std::vector<Piece> pieces;
};

ZxcvbnEstimate zxcvbnEstimate(const SecretBytes& nulTerminated, UserWords& userWords) {
    ZxcMatch_t* info = nullptr;
    ZxcvbnEstimate estimate;
    estimate.bits =
        ZxcvbnMatch(reinterpret_cast<const char*>(nulTerminated.data()), userWords.list(), &info);
    // The matches are a linked list that zxcvbn allocates: they are copied out before
    // ZxcvbnFreeInfo releases them.
    for (const ZxcMatch_t* match = info; match; match = match->Next)
        estimate.pieces.push_back({match->Begin, match->Begin + match->Length, match->MltEnpy});
    ZxcvbnFreeInfo(info);
    return estimate;
}

// The guesses for one character no piece explains: the alphabet of the whole password.
double bruteForceBitsPerByte(QByteArrayView utf8) {
    bool lower = false, upper = false, digit = false, symbol = false, other = false;
    for (const char c : utf8) {
        lower |= c >= 'a' && c <= 'z';
        upper |= c >= 'A' && c <= 'Z';
        digit |= c >= '0' && c <= '9';
        other |= static_cast<unsigned char>(c) >= 0x80;
        symbol |= c > ' ' && c < 0x7F && !std::isalnum(static_cast<unsigned char>(c));
    }
    // Each class counts once, however often it occurs: "Abc12345" gives 26 * 2 + 10 = 62, or 5.95
    // bits per byte. Spaces belong to no class, so the floor of 10 keeps a password of spaces
    // alone from costing log2(0).
    const int alphabet = 26 * (lower + upper) + 10 * digit + 33 * symbol + 100 * other;
    return std::log2(std::max(alphabet, 10));
}

// zxcvbn's pieces and the French and Spanish words, joined by the cheapest path through the
// password; a character between them is brute-forced.
double cheapestBits(QByteArrayView utf8, const std::vector<Piece>& pieces) {
    const int length = static_cast<int>(utf8.size());
    // cost[i] is the fewest bits found that explain the first i bytes. With 8 letters found as a
    // word of 9 bits and 2 digits after them, at 5.17 bits each (alphabet 36), the last entry is
    // 19.34.
    std::vector<double> cost(static_cast<std::size_t>(length) + 1,
                             std::numeric_limits<double>::infinity());
    cost[0] = 0;
    std::vector<Piece> edges = pieces;
    for (const LocalWordSpan& span : localWordSpans(utf8))
        edges.push_back({span.begin, span.end, span.bits});
    // Sorted by start, so one pass meets each edge exactly when `at` reaches its first byte.
    std::sort(edges.begin(), edges.end(),
              [](const Piece& a, const Piece& b) { return a.begin < b.begin; });
    const double perByte = bruteForceBitsPerByte(utf8);
    auto edge = edges.cbegin();
    for (int at = 0; at < length; ++at) {
        // Already final: every step leads forward, so whatever ends here was applied at an earlier
        // position.
        const double here = cost[static_cast<std::size_t>(at)];
        double& next = cost[static_cast<std::size_t>(at) + 1];
        // This step makes every position reachable, so no infinity is left when the loop gets
        // there. A two-byte character pays it twice.
        next = std::min(next, here + perByte);
        for (; edge != edges.cend() && edge->begin == at; ++edge) {
            double& reached = cost[static_cast<std::size_t>(edge->end)];
            reached = std::min(reached, here + edge->bits);
        }
    }
    return cost[static_cast<std::size_t>(length)];
}

// The tests run from weakest to strongest, and a time equal to a bound goes to the higher level.
// Ten years on one card and a thousandth of a year on many is Medium: past the one-card tests, but
// under a year for the farm.
StrengthLevel levelFor(double oneCardSeconds, double manyCardsSeconds) {
    constexpr double day = secondsInADay;
    constexpr double year = secondsInAYear;
    if (oneCardSeconds < day)
        return StrengthLevel::VeryWeak;
    if (oneCardSeconds < year)
        return StrengthLevel::Weak;
    if (manyCardsSeconds < year)
        return StrengthLevel::Medium;
    if (manyCardsSeconds < 100 * year)
        return StrengthLevel::Strong;
    return StrengthLevel::VeryStrong;
}
} // namespace

PasswordStrength measurePassword(const QString& password, const QStringList& userTexts,
                                 int kdfIterations) {
    PasswordStrength strength;
    if (password.isEmpty())
        return strength;
    // Counts UTF-16 units, not bytes: eight accented letters are long enough.
    if (password.size() < minPasswordLength) {
        strength.level = StrengthLevel::TooShort;
        return strength;
    }
    const SecretBytes typed = SecretBytes::utf8(password);
    SecretBytes utf8(typed.size() + 1); // zxcvbn reads a NUL-terminated string
    std::copy_n(typed.data(), typed.size(), utf8.data());
    // Leaves out the added NUL, which the path search would charge as one more character. The view
    // borrows from `typed`.
    const QByteArrayView bytes = typed.view();
    UserWords userWords(userTexts);
    const ZxcvbnEstimate zxcvbn = zxcvbnEstimate(utf8, userWords);
    // The minimum means that the local words can lower zxcvbn's estimate but never raise it.
    const double bits = std::min(zxcvbn.bits, cheapestBits(bytes, zxcvbn.pieces));
    // Kept as a logarithm, since 2^bits would overflow a double from 1024 bits; 40 bits become
    // 12.04.
    strength.log10Guesses = bits * std::log10(2.0);
    strength.oneCardSeconds = crackSeconds(strength.log10Guesses, kdfIterations, 1);
    strength.manyCardsSeconds =
        crackSeconds(strength.log10Guesses, kdfIterations, graphicsCardFarm);
    strength.level = levelFor(strength.oneCardSeconds, strength.manyCardsSeconds);
    return strength;
}

QString strengthLevelKey(StrengthLevel level) {
    // Without a default, a compiler can warn about a level that has no key; the last return covers
    // values outside the enum.
    switch (level) {
    case StrengthLevel::Empty:
        return QString();
    case StrengthLevel::TooShort:
        return QStringLiteral("pwd_strength_too_short");
    case StrengthLevel::VeryWeak:
        return QStringLiteral("pwd_strength_very_weak");
    case StrengthLevel::Weak:
        return QStringLiteral("pwd_strength_weak");
    case StrengthLevel::Medium:
        return QStringLiteral("pwd_strength_medium");
    case StrengthLevel::Strong:
        return QStringLiteral("pwd_strength_strong");
    case StrengthLevel::VeryStrong:
        return QStringLiteral("pwd_strength_very_strong");
    }
    return QString();
}

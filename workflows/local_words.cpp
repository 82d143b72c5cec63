/*
 * Finds listed words inside a password and prices each in bits. The password is first folded into
 * plain letters that keep their byte offsets; from every start, growing lengths are then looked up
 * in a sorted list. That list is read from a resource on first use and shared, unchanged, by all
 * later lookups.
 */
#include "workflows/local_words.h"

#include <QFile>

#include <string.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
constexpr int shortestWord = 4;
constexpr int longestWord = 12;

struct RankedWord {
    std::string_view word;
    int rank;
};

// The views in `words` borrow from `text`, so the two must stay together and `text` must not
// change once it is split.
struct LocalWords {
    QByteArray text; // "word rank" lines in byte order, which `words` points into
    std::vector<RankedWord> words;
};

LocalWords readLocalWords() {
    LocalWords list;
    QFile file(QStringLiteral(":/assets/local_words/ranked.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return list; // no list: zxcvbn's own dictionaries still judge the password
    list.text = file.readAll();
    std::string_view rest(list.text.constData(), static_cast<std::size_t>(list.text.size()));
    while (!rest.empty()) {
        // A last line without a newline gives npos, capped here to what is left; the cap below
        // likewise keeps remove_prefix within the view.
        const std::size_t lineEnd = std::min(rest.find('\n'), rest.size());
        const std::string_view line = rest.substr(0, lineEnd);
        const std::size_t space = line.find(' ');
        // atoi ignores the end of the view: it stops at the newline, or at the NUL that QByteArray
        // keeps after its data.
        if (space != std::string_view::npos)
            list.words.push_back({line.substr(0, space), std::atoi(line.substr(space + 1).data())});
        rest.remove_prefix(std::min(lineEnd + 1, rest.size()));
    }
    return list;
}

const LocalWords& localWords() {
    // Initialised once, even when threads race for it; a list that could not be opened stays empty
    // until the process ends.
    static const LocalWords list = readLocalWords();
    return list;
}

// One character of the password as the dictionary is written.
struct FoldedChar {
    char letter = 0;   // a-z, or 0 for a character no word holds
    bool leet = false; // `letter` is what a l33t digit or sign stands for
    bool upper = false;
    int begin = 0; // byte offsets of the character
    int end = 0;
};

// Latin-1's letters U+00C0..U+00FF without their accents; '\0' for the two signs among them.
constexpr char latin1Letters[] =
    "aaaaaaaceeeeiiiidnooooo\0ouuuuytsaaaaaaaceeeeiiiidnooooo\0ouuuuyty";

char leetLetter(char c) {
    switch (c) {
    case '4':
    case '@':
        return 'a';
    case '3':
        return 'e';
    case '1':
    case '!':
        return 'i';
    case '0':
        return 'o';
    case '5':
    case '$':
        return 's';
    case '7':
        return 't';
    default:
        return 0;
    }
}

// Beyond ASCII, only two-byte characters led by 0xC3 get a letter: É is C3 89, so index 9, 'e' and
// a capital; é is C3 A9, so index 41, also 'e'.
FoldedChar foldAt(QByteArrayView utf8, int at) {
    FoldedChar folded{0, false, false, at, at + 1};
    const auto byte = static_cast<unsigned char>(utf8[at]);
    if (byte < 0x80) {
        const char c = static_cast<char>(byte);
        folded.upper = c >= 'A' && c <= 'Z';
        if (folded.upper)
            folded.letter = static_cast<char>(c - 'A' + 'a');
        else if (c >= 'a' && c <= 'z')
            folded.letter = c;
        else {
            folded.letter = leetLetter(c);
            folded.leet = folded.letter != 0;
        }
        return folded;
    }
    // Takes in the continuation bytes, so that the next character starts after them.
    while (folded.end < utf8.size() &&
           (static_cast<unsigned char>(utf8[folded.end]) & 0xC0) == 0x80)
        ++folded.end;
    if (byte == 0xC3 && folded.end == at + 2) {
        const int index = static_cast<unsigned char>(utf8[at + 1]) & 0x3F; // U+00C0 + index
        folded.letter = latin1Letters[index];
        folded.upper = index < 0x20;
    }
    return folded;
}

// The capitals: none cost nothing, a first or every letter one bit, others where they stand.
double capitalBits(const FoldedChar* first, int length) {
    int upper = 0;
    for (int i = 0; i < length; ++i)
        upper += first[i].upper ? 1 : 0;
    const int lower = length - upper;
    if (upper == 0)
        return 0;
    if (lower == 0 || (upper == 1 && first[0].upper))
        return 1;
    // Sums the ways to place 1 to min(upper, lower) capitals, each binomial built from the last: 2
    // capitals in 4 letters give 4 + 6 = 10 ways, 3.32 bits.
    double ways = 0;
    double choose = 1;
    for (int k = 1; k <= std::min(upper, lower); ++k) {
        choose = choose * (length - k + 1) / k;
        ways += choose;
    }
    return std::log2(ways);
}

// The word spans starting at `start`.
void addSpansAt(const std::vector<FoldedChar>& chars, int start,
                std::vector<LocalWordSpan>& spans) {
    char letters[longestWord];
    int substituted = 0;
    const int count = static_cast<int>(chars.size());
    for (int length = 1; length <= longestWord && start + length <= count; ++length) {
        const FoldedChar& c = chars[static_cast<std::size_t>(start + length - 1)];
        if (!c.letter)
            break;
        substituted += c.leet ? 1 : 0;
        letters[length - 1] = c.letter;
        if (length < shortestWord)
            continue;
        // Rank 0 means no such word and never reaches log2. Rank 8, a first capital, one l33t
        // letter and a start inside the password cost 3 + 1 + 1 + 1 = 6 bits.
        if (const int rank = localWordRank(std::string_view(letters, std::size_t(length)))) {
            const FoldedChar& first = chars[static_cast<std::size_t>(start)];
            const double bits =
                std::log2(rank) + capitalBits(&first, length) + substituted + (start > 0 ? 1 : 0);
            spans.push_back({first.begin, c.end, bits});
        }
    }
    // A plain memset of a buffer about to go out of scope could be optimised away.
    explicit_bzero(letters, sizeof letters);
}
} // namespace

void loadLocalWords() {
    localWords();
}

int localWordRank(std::string_view word) {
    const std::vector<RankedWord>& words = localWords().words;
    // The binary search relies on the file's byte order, which is also how string_view compares.
    const auto found =
        std::lower_bound(words.begin(), words.end(), word,
                         [](const RankedWord& a, std::string_view b) { return a.word < b; });
    return found != words.end() && found->word == word ? found->rank : 0;
}

std::vector<LocalWordSpan> localWordSpans(QByteArrayView utf8) {
    std::vector<FoldedChar> chars;
    for (int at = 0; at < utf8.size(); at = chars.back().end)
        chars.push_back(foldAt(utf8, static_cast<int>(at)));
    std::vector<LocalWordSpan> spans;
    for (int start = 0; start < static_cast<int>(chars.size()); ++start)
        addSpansAt(chars, start, spans);
    explicit_bzero(chars.data(), chars.size() * sizeof(FoldedChar));
    return spans;
}

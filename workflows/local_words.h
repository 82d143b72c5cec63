#pragma once

#include <QByteArrayView>

#include <string_view>
#include <vector>

// The French and Spanish words that zxcvbn's English dictionaries miss: common password words
// first, then the words of Debian's French and Spanish dictionaries, shorter first (the build
// ranks them, workflows/rank_local_words.py).

// The rank of a word written in lower case without accents, 1 for the most common; 0 when the
// list does not hold it. The first call reads the list (a few milliseconds); loadLocalWords()
// does that ahead.
int localWordRank(std::string_view word);
void loadLocalWords();

// A stretch of the password that is one of those words.
struct LocalWordSpan {
    int begin = 0; // byte offsets into the password's UTF-8
    int end = 0;
    double bits = 0; // log2 of the guesses it costs: its rank, its capitals, its l33t letters
};

// Every French or Spanish word of 4 to 12 letters inside the password (UTF-8), read in lower
// case, without accents and with l33t digits and signs as letters.
std::vector<LocalWordSpan> localWordSpans(QByteArrayView utf8);

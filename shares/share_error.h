#pragma once

#include <QString>

#include <stdexcept>

// Why shares were refused. The first ones are about one share on its own (unreadable); the
// others about a set of readable shares that does not give a secret.
enum class ShareProblem {
    unknownWord,      // `word` is not a share word
    badLength,        // not a length any share has
    checksum,         // the checksum fails; `word` is the one word whose change would mend it, or 0
    badPadding,       // the bits before the value are not zeros, or too many
    groupsAboveCount, // asks for more groups than the set has
    noShares,
    differentSets,  // not from the same set as `otherShare`
    sameIndex,      // the same group and member as `otherShare`
    notEnough,      // too few shares or groups
    digestMismatch, // the shares do not combine into their set's secret
    notSeed,        // the secret is not the entropy of a BIP39 mnemonic
};

// Shares refused, with the share (1 for the first given, 0 for the whole set) and the word (1
// for the first) it is about. The message is translated and holds no word of a share.
class ShareError : public std::runtime_error {
public:
    ShareError(ShareProblem problem, const QString& message, int share = 0, int word = 0,
               int otherShare = 0)
        : std::runtime_error(message.toStdString())
        , problem_(problem)
        , share_(share)
        , word_(word)
        , otherShare_(otherShare) {}

    ShareProblem problem() const { return problem_; }
    int share() const { return share_; }
    int word() const { return word_; }
    int otherShare() const { return otherShare_; }
    // Whether a share itself could not be read, rather than the set not being complete or whole.
    bool unreadable() const { return problem_ <= ShareProblem::groupsAboveCount; }

private:
    ShareProblem problem_;
    int share_;
    int word_;
    int otherShare_;
};

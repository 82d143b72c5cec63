#pragma once

#include "shares/share_checksum.h"
#include "shares/word_indices.h"
#include "vault/secret_bytes.h"

#include <QString>

// One share as its words carry it. Thresholds and counts are the real numbers (1 to 16), the
// indices start at 0.
struct Share {
    int identifier = 0; // 15 bits, the same for every share of a set
    ShareForm form = ShareForm::extendable;
    int exponent = 0;
    int groupIndex = 0;
    int groupThreshold = 1;
    int groupCount = 1;
    int memberIndex = 0;
    int memberThreshold = 1;
    SecretBytes value;
};

// The share's word indices, checksum included. Throws std::invalid_argument for a field out of
// range or a value shorter than 16 bytes or of odd length.
WordIndices shareWordIndices(const Share& share);
// The share's words, separated by spaces. The text is a secret: wipe it after use.
QString shareMnemonic(const Share& share);

// The share the words spell (any case, any whitespace between them), of a secret of 16 to 64
// bytes. `number` is the share's
// place among those given, for the errors. Throws ShareError (unknownWord, badLength, checksum,
// badPadding, groupsAboveCount).
Share readShare(const QString& words, int number = 1);

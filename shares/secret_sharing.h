#pragma once

#include "vault/secret_bytes.h"

#include <optional>
#include <vector>

// One share of a byte string: its index x and the values of the byte polynomials at x.
struct SharePoint {
    int x = 0;
    SecretBytes y;
};

// Shamir's sharing over GF(256), byte by byte, with a digest share at x = 254 and the secret
// at x = 255, so that a combination of wrong shares is caught. Shares get the indices 0 to
// count - 1; with a threshold of 1 each is the secret itself. Throws std::invalid_argument
// unless 1 <= threshold <= count <= 16 and the secret has at least 16 bytes and an even length;
// std::runtime_error when the random source fails.
std::vector<SharePoint> splitSecret(int threshold, int count, const SecretBytes& secret);

// The secret of `threshold` shares with distinct indices and equal lengths, or nothing when
// the digest does not match (shares of different secrets, or a share changed).
std::optional<SecretBytes> recoverSecret(int threshold, const std::vector<SharePoint>& points);

#pragma once

#include "vault/seed_packet.h"

#include <stdexcept>

// A packet whose iteration count lies outside the accepted bounds (vault/kdf_cost.h). Its
// message is translated and states the count and the bounds, for the screen to show.
class KdfCostRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws KdfCostRefused when the packet's cost is out of bounds. Decryption and the password
// check call it before the guard and before any derivation: the packet's own cost is not a
// guess at its password, so it costs no attempt.
void refuseOutOfBoundsCost(const SeedPacket& packet);

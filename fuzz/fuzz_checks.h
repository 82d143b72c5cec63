#pragma once

#include "vault/seed_packet.h"

// Aborts with the broken property, so that libFuzzer records the input as a crash. Unlike
// assert it stays on in optimised builds.
void require(bool holds, const char* property);

// What every packet that a reader accepted must satisfy, whatever input it came from: written
// and read back it is the same packet, and naming its file fails cleanly or gives a name.
void checkAcceptedPacket(const SeedPacket& packet);

#pragma once

#include "vault/seed_packet.h"

#include <QByteArray>

// A packet from UTF-8 JSON text that must hold one object. Throws on a syntax error, invalid
// UTF-8, a value that is not an object, or the reader's own errors.
SeedPacket packetFromJsonBytes(const QByteArray& utf8);

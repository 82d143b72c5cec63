#pragma once

#include "vault/seed_packet.h"

#include <QByteArray>

// A packet from UTF-8 JSON text that must hold one object. Throws on a syntax error, invalid
// UTF-8, a value that is not an object, or the reader's own errors.
SeedPacket packetFromJsonBytes(const QByteArray& utf8);

// What packetFromJsonBytes gives, and whether the text alone made it: false when the text lacks
// a CreatedUtc or an Id, so that another read of the same text gives another packet.
struct ParsedPacket {
    SeedPacket packet;
    bool fromTextAlone = true;
};
ParsedPacket parsePacketJson(const QByteArray& utf8);

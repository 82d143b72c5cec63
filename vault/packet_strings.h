#pragma once

#include "vault/seed_packet.h"

#include <QString>

// Text that is neither packet JSON nor a "QMv1:"/"QMv2:" string: "Payload QR invalide".
class InvalidPayloadError : public PacketFormatError {
public:
    InvalidPayloadError();
};

// Reads a pasted or scanned packet: plain packet JSON, or the legacy "QMv1:"/"QMv2:" prefix
// followed by Base64url JSON. Line breaks anywhere are ignored. Every failure throws a
// PacketFormatError (InvalidPayloadError, MissingFieldError or the base type).
SeedPacket parsePacketString(const QString& text);

// A JSON syntax error described by its position only: the parser's own message quotes the text
// it stopped at, and pasted or imported text may hold a typed mnemonic.
std::string describeJsonSyntaxError(const nlohmann::json::parse_error& error);

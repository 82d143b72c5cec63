#pragma once

#include "scan/scan_payloads.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

// What the decoder process writes back on its standard output: the payloads it read, or the
// translated message of the ImageScanError it met. Big-endian 32-bit numbers and
// length-prefixed byte strings:
//   0, page count, pages searched, payload count, then each payload as length and bytes; or
//   1, the message's length and its UTF-8 bytes.
using DecoderReply = std::variant<ScanPayloads, QString>;

QByteArray encodeDecoderReply(const DecoderReply& reply);

// The reply in `bytes`; nothing for anything but exactly one well-formed reply.
std::optional<DecoderReply> parseDecoderReply(const QByteArray& bytes);

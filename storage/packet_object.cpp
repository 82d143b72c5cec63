/*
 * Parses JSON text into packets, turning away any value that is not an object before the packet
 * reader gets it.
 */
#include "storage/packet_object.h"

namespace {
nlohmann::json parseObject(const QByteArray& utf8) {
    nlohmann::json value = nlohmann::json::parse(utf8.begin(), utf8.end());
    if (!value.is_object())
        throw PacketFormatError("not a JSON object");
    return value;
}
} // namespace

SeedPacket packetFromJsonBytes(const QByteArray& utf8) {
    return packetFromMap(parseObject(utf8));
}

ParsedPacket parsePacketJson(const QByteArray& utf8) {
    const nlohmann::json value = parseObject(utf8);
    // Asked of the JSON value, which still shows which keys the text lacked.
    return {packetFromMap(value), !takesTimeDefaults(value)};
}

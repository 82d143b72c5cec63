#include "storage/packet_object.h"

SeedPacket packetFromJsonBytes(const QByteArray& utf8) {
    const nlohmann::json value = nlohmann::json::parse(utf8.begin(), utf8.end());
    if (!value.is_object())
        throw PacketFormatError("not a JSON object");
    return packetFromMap(value);
}

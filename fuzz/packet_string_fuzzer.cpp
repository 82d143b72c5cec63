// parsePacketString on any pasted or scanned text: plain JSON or a "QMv1:"/"QMv2:" string.
#include "fuzz/fuzz_checks.h"
#include "vault/packet_strings.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    SeedPacket packet;
    try {
        packet = parsePacketString(text);
    } catch (const PacketFormatError&) {
        return 0; // refused input is fine; any other error, a crash or a leak is not
    }
    checkAcceptedPacket(packet);
    require(parsePacketString(packetJsonText(packet)) == packet,
            "the plain form of an accepted packet string parses to the same packet");
    return 0;
}

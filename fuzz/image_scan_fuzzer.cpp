// findPacketsInImage on any file a user may drop or pick: an image of any of the formats read,
// a PDF, or anything else. The seeds (corpus/image_scan) are a packet's QR code as a PNG of two
// pixels a module and a one-inch PDF page holding the same picture, and what make_image_seeds.cpp
// makes of them: the code blurred, faded, in perspective, in every format, and damaged files.
#include "fuzz/fuzz_checks.h"
#include "scan/packets_in_image.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QList<FoundPacket> found;
    try {
        found = findPacketsInImage(bytes);
    } catch (const ImageScanError&) {
        return 0; // a refused file is fine; any other error, a crash or a leak is not
    }
    for (const FoundPacket& packet : found) {
        checkAcceptedPacket(packet.packet);
        require(packetJsonText(packet.packet) == packet.text,
                "a packet found is given as its compact text");
    }
    return 0;
}

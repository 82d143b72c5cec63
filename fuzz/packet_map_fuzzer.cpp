// packetFromMap on any decoded JSON object: the top-level object, or each object of an array
// as a backup holds them.
#include "fuzz/fuzz_checks.h"

#include <cstddef>
#include <cstdint>

namespace {
const UtcMicros fixedNow{std::chrono::microseconds(1'741'944'413'589'793)};

void readObject(const nlohmann::json& object) {
    SeedPacket packet;
    try {
        packet = packetFromMap(object, fixedNow);
    } catch (const PacketFormatError&) {
        return; // the reader's only documented failure
    }
    checkAcceptedPacket(packet);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto value = nlohmann::json::parse(data, data + size, nullptr, false);
    if (value.is_object())
        readObject(value);
    else if (value.is_array())
        for (const nlohmann::json& element : value)
            if (element.is_object())
                readObject(element);
    return 0;
}

// The parsing half of an import on any file content: a backup array, a packet object, or lines
// of packet JSON and "QMv1:"/"QMv2:" strings, with or without a byte-order mark.
#include "fuzz/fuzz_checks.h"
#include "storage/packet_import.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // Never throws: a file without packets is a result, not an error.
    const ParsedImport parsed = parseImportBytes(bytes);
    for (const SeedPacket& packet : parsed.packets)
        checkAcceptedPacket(packet);
    require(!parsed.wholeTextError || !parsed.wholeTextError->isEmpty(),
            "a failed whole-text parse says why");
    return 0;
}

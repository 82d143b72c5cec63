#include "scan/jpeg_scans.h"

#include <cstring>

namespace {
constexpr unsigned char markerByte = 0xff;
constexpr unsigned char startOfScan = 0xda;
constexpr unsigned char endOfImage = 0xd9;

// Markers without a length: the restart markers inside coded data, and TEM.
bool standsAlone(unsigned char marker) {
    return (marker >= 0xd0 && marker <= 0xd7) || marker == 0x01;
}

// Where the next marker after `from` starts, skipping stuffed bytes (0xff 0x00) and restart
// markers: the coded data of a scan ends at the first other marker. -1 when there is none.
qsizetype nextMarker(const QByteArray& bytes, qsizetype from) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    while (from + 1 < size) {
        const void* found = std::memchr(data + from, markerByte, static_cast<size_t>(size - from));
        if (!found)
            return -1;
        const qsizetype at = static_cast<const unsigned char*>(found) - data;
        if (at + 1 >= size)
            return -1;
        const unsigned char next = data[at + 1];
        if (next != 0x00 && next != markerByte && !standsAlone(next))
            return at;
        from = at + 1;
    }
    return -1;
}
} // namespace

int jpegScanCount(const QByteArray& jpeg) {
    const auto* data = reinterpret_cast<const unsigned char*>(jpeg.constData());
    int scans = 0;
    qsizetype at = nextMarker(jpeg, 2); // after the start-of-image marker
    while (at >= 0 && at + 3 < jpeg.size()) {
        const unsigned char marker = data[at + 1];
        if (marker == endOfImage)
            break;
        const qsizetype length = (qsizetype{data[at + 2]} << 8) | data[at + 3];
        if (marker == startOfScan)
            ++scans;
        at = nextMarker(jpeg, at + 2 + length);
    }
    return scans;
}

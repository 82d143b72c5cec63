// findPacketsInFile on any file a user may drop or pick: an image of any of the formats read,
// a PDF, or anything else. The seeds (corpus/image_scan) are a packet's QR code as a PNG of two
// pixels a module and a one-inch PDF page holding the same picture, and what make_image_seeds.cpp
// makes of them: the code blurred, faded, in perspective, in every format, and damaged files.
#include "fuzz/fuzz_checks.h"
#include "scan/packets_in_image.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {
// The file the input is written to: a dropped or picked file is read by its path.
const QString& inputPath() {
    static QTemporaryDir folder;
    static const QString path = folder.filePath(QStringLiteral("input"));
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QFile file(inputPath());
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                file.write(bytes) == bytes.size(),
            "the input is written to its file");
    file.close();
    PacketsInImage found;
    try {
        found = findPacketsInFile(inputPath());
    } catch (const ImageScanError&) {
        return 0; // a refused file is fine; any other error, a crash or a leak is not
    }
    require(isImageOrPdf(bytes.left(16)), "only a file taken for an image or a PDF is read");
    require(found.packets.size() <= found.codesRead, "each packet found is a code read");
    for (const FoundPacket& packet : found.packets) {
        checkAcceptedPacket(packet.packet);
        require(packetJsonText(packet.packet) == packet.text,
                "a packet found is given as its compact text");
    }
    return 0;
}

/*
 * Holds the properties shared by the fuzz targets: a packet is written in its text forms, read
 * back and compared, and the first property that fails is named on standard error before the
 * process aborts.
 */
#include "fuzz/fuzz_checks.h"

#include <cstdio>
#include <cstdlib>

void require(bool holds, const char* property) {
    if (holds)
        return;
    std::fprintf(stderr, "Broken property: %s\n", property);
    std::abort();
}

void checkAcceptedPacket(const SeedPacket& packet) {
    const QByteArray text = packetJsonText(packet).toUtf8();
    // The final false turns parse exceptions off: bad text gives a discarded value, which the
    // is_object test then reports as a broken property.
    const auto value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    require(value.is_object(), "packetJsonText writes one JSON object");
    require(packetFromMap(value) == packet, "a written packet reads back unchanged");
    require(!takesTimeDefaults(value), "a written packet carries its own time and Id");
    require(packetJsonUtf8(packet) == text, "the UTF-8 writer writes the same text");
    const QByteArray pretty = packetJsonPretty(packet).toUtf8();
    require(packetFromMap(nlohmann::json::parse(pretty.begin(), pretty.end())) == packet,
            "the indented text reads back unchanged");
    // Only PacketFormatError counts as a clean refusal; another exception would leave this
    // function.
    try {
        const QString name = packetFileName(packet);
        require(!name.contains(QLatin1Char('/')) && !name.contains(QChar(0)) &&
                    name != QLatin1String("..") && name != QLatin1String("."),
                "a packet file name is one path component");
    } catch (const PacketFormatError&) {
        // a CreatedUtc unfit for a file name: the save fails as a whole
    }
}

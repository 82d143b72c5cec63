#pragma once

#include "vault/seed_packet.h"

// A 24-word mnemonic ("legal winner thank year wave sausage worth useful", three times, then
// "title" for the last word) sealed under "correct horse battery" at 1000 iterations, fixed so
// that every run makes the same QR code, as large as a real sheet's.
inline SeedPacket sealedSheetPacket() {
    SeedPacket packet;
    packet.kdfIterations = 1000;
    packet.salt = QStringLiteral("wYdRjK9WfBM5b4hYvlU5mQ==");
    packet.nonce = QStringLiteral("LSlI2Ay/EZufheFJ");
    packet.tag = QStringLiteral("+rPop5rifCs1AN32jp6ykA==");
    packet.ciphertext = QStringLiteral(
        "ckVDIPyZUxeZ944QSXWH8OVlHbaR+foWkGF/VSarJfMFxg39UFyJ3W86xCmI7vI4noutvu9df/cmvIkGH05SwmgS"
        "H+ZDyIcJNzhC4lnYdDXRejcSP7LB0pnyqBtOl2+CUiSyu9SALeOOkuyPd+/M36PcyaK19iKo+dg2y5fDj7lSXIsK"
        "qrOOH2P9FhVGDnhssiIoRQ==");
    packet.createdUtc = QStringLiteral("2025-03-14T09:26:53.589793Z");
    packet.label = QStringLiteral("Coffre Éléonore · été");
    packet.id = QStringLiteral("6f1c2d3e-4a5b-4c6d-8e7f-9a0b1c2d3e4f");
    return packet;
}

#pragma once

#include <QByteArray>

struct SeedPacket;

// Size and extra line spacing (points) of the hand-copy packet text, by its number of lines:
// long packets get smaller, tighter text so the sheet keeps to one page.
struct PacketTextStyle {
    qreal size;
    qreal extraLineSpacing;
    bool operator==(const PacketTextStyle&) const = default;
};
PacketTextStyle packetTextStyle(int lineCount);

// The one-page A4 PDF sheet of a packet, with its QR code given as PNG bytes. Slow (fonts, PDF
// encoding): run it on a worker thread. Throws SheetError when the image cannot be decoded or
// the document cannot be written.
QByteArray buildPdfSheet(const SeedPacket& packet, const QByteArray& qrPng);

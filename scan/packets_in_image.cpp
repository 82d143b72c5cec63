#include "scan/packets_in_image.h"

// Placeholder until the decoders land: reads nothing.
bool isImageOrPdf(const QByteArray&) { return false; }

QList<FoundPacket> findPacketsInImage(const QByteArray&) { return {}; }

QList<FoundPacket> findPacketsInFile(const QString&) { return {}; }

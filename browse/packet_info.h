#pragma once

#include "vault/seed_packet.h"

#include <QString>
#include <QStringList>

// The values the detail screen shows for a packet.

// The label, or "Seed" (the same word in every language) when it is empty.
QString detailTitle(const SeedPacket& packet);
// "PBKDF2-SHA512 • 600k iter": the iterations in whole thousands.
QString kdfSummary(const SeedPacket& packet);
// The date part of CreatedUtc (yyyy-mm-dd), or all of it when shorter.
QString createdDatePart(const SeedPacket& packet);
// The first 8 characters of the Id and "...", or the whole Id when shorter.
QString shortId(const SeedPacket& packet);
// Every location that holds the packet, or the one it was found in first; empty for a packet
// that was never loaded from a file.
QStringList packetLocations(const SeedPacket& packet);
// The location whose packet folder holds `file` (".../.quillmark/seed_….json").
QString locationOfPacketFile(const QString& file);
// "detail_location" for one location, "detail_locations" for more.
QString locationsLabelKey(qsizetype count);

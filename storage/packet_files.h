#pragma once

#include "storage/file_layer.h"
#include "storage/seed_identity.h"
#include "vault/seed_packet.h"

#include <QHash>

#include <optional>

// Damaged, foreign or half-written files are not packets: nothing for them.
std::optional<SeedPacket> readPacketFile(const FileLayer& files, const QString& path);
// The same, keeping the file's bytes in `bytes` for callers that compare contents.
std::optional<SeedPacket> readPacketFile(const FileLayer& files, const QString& path,
                                         QByteArray& bytes);

// The name the packet takes in `folder`: its own when that is free or holds this very copy
// already (the same seed with the same label and date, sameCopy), else the first free copy name.
// A file that holds another seed, even under the same Id, another version of this seed, or
// anything that is not a packet, is never replaced: packets read without an Id all share one
// name. `pending` maps the paths of files about to be written to their copies; they count as
// stored. Throws PacketFormatError when no copy name is left.
QString fileNameIn(const FileLayer& files, const QString& folder, const SeedPacket& packet,
                   const QHash<QString, CopyIdentity>& pending = {});

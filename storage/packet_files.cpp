/*
 * Reads packet files, treating a failure as no packet, and picks file names that do not replace a
 * different copy.
 */
#include "storage/packet_files.h"

#include "storage/packet_object.h"

std::optional<SeedPacket> readPacketFile(const FileLayer& files, const QString& path,
                                         QByteArray& bytes) {
    try {
        bytes = files.read(path, maxPacketFileBytes);
        return packetFromJsonBytes(bytes);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<SeedPacket> readPacketFile(const FileLayer& files, const QString& path) {
    QByteArray bytes;
    return readPacketFile(files, path, bytes);
}

QString fileNameIn(const FileLayer& files, const QString& folder, const SeedPacket& packet,
                   const QHash<QString, CopyIdentity>& pending) {
    const CopyIdentity identity = copyIdentity(packet);
    // The loop ends at the latest when packetFileName throws because no copy name is left.
    for (int copy = 1;; ++copy) {
        const QString name = packetFileName(packet, copy);
        // Planned files are checked before the disk, since they may not be there yet.
        const auto planned = pending.constFind(folder + name);
        if (planned != pending.constEnd()) {
            if (*planned == identity)
                return name;
            continue;
        }
        if (!files.exists(folder + name))
            return name;
        // A file that cannot be read as a packet keeps its name, and the next copy name is tried.
        const std::optional<SeedPacket> stored = readPacketFile(files, folder + name);
        if (stored && sameCopy(*stored, packet))
            return name;
    }
}

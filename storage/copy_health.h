#pragma once

#include "vault/seed_packet.h"

#include <QList>
#include <QString>
#include <QStringList>

// What one location holds of a packet: a byte-identical copy of its own text, only copies that
// differ from it, or nothing at all.
enum class CopyState { identical, different, missing };

struct LocationCopy {
    QString path;
    CopyState state = CopyState::missing;

    bool operator==(const LocationCopy&) const = default;
};

// A packet's copies in the selected locations, one entry per location in selection order.
struct CopyHealth {
    QList<LocationCopy> locations;

    int identicalCount() const;
    int locationCount() const { return static_cast<int>(locations.size()); }
    // Every selected location holds an identical copy.
    bool healthy() const { return identicalCount() == locationCount(); }
    int countIn(CopyState state) const;
};

// Reads only the packet's run-time fields (foundInPaths, differingInPaths), so it costs nothing
// beyond the scan that filled them. A path given twice counts once.
CopyHealth copyHealth(const SeedPacket& packet, const QStringList& selectedPaths);

// The files of `packet` that hold its own text rather than another version (otherVersions).
QStringList ownVersionFiles(const SeedPacket& packet);

// How many of `packets` lack an identical copy in at least one of the selected locations.
int countUnhealthy(const QList<SeedPacket>& packets, const QStringList& selectedPaths);

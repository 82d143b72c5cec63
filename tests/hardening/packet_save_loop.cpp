// Test helper: saves packets through the packet store for ever, until it is killed.
// Usage: packet_save_loop <file of packet JSON lines> <location>...
// Prints "ready" once set up, then "saved <n>" after the n-th save (counted from 0, cycling
// through the lines) has returned.
#include "storage/packet_object.h"
#include "storage/packet_store.h"
#include "tests/fakes/memory_preference_store.h"

#include <QFile>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc < 3)
        return 2;
    QFile lines(QString::fromLocal8Bit(argv[1]));
    if (!lines.open(QIODevice::ReadOnly))
        return 2;
    QList<SeedPacket> packets;
    for (const QByteArray& line : lines.readAll().split('\n'))
        if (!line.isEmpty())
            packets.append(packetFromJsonBytes(line));
    QStringList locations;
    for (int i = 2; i < argc; ++i)
        locations.append(QString::fromLocal8Bit(argv[i]));

    MemoryPreferenceStore prefs;
    const PacketStore store(prefs);
    std::puts("ready");
    std::fflush(stdout);
    for (long long n = 0;; ++n) {
        store.saveToLocations(packets[n % packets.size()], locations);
        std::printf("saved %lld\n", n);
        std::fflush(stdout);
    }
}

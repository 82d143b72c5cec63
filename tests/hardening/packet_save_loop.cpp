// Test helper: saves packets through the packet store for ever, until it is killed.
// Usage: packet_save_loop [--keep] [--import N | --rounds N] <file of packet JSON lines>
//        <location>...
// Prints "ready" once set up, then "saved <n>" after the n-th save (counted from 0, cycling
// through the lines) has returned. With --import, the n-th save is instead the import of lines
// n*N to n*N+N-1 as one backup; once every line is imported it prints "done" and waits. With
// --rounds, it ends after N saves, with status 1 if any of them failed (each failure is printed
// on standard error, and the saves go on). With --keep, each save is instead the user's choice of
// that line's text as the version to keep: written over every copy of its seed in the locations.
#include "storage/packet_import.h"
#include "storage/packet_object.h"
#include "storage/packet_store.h"
#include "tests/fakes/memory_preference_store.h"

#include <QFile>

#include <cstdio>
#include <unistd.h>

namespace {
void reportSaved(long long n) {
    std::printf("saved %lld\n", n);
    std::fflush(stdout);
}

[[noreturn]] void importInBatches(const QList<SeedPacket>& packets, qsizetype batchSize,
                                  const PacketStore& store, const QStringList& locations) {
    for (long long n = 0; n * batchSize < packets.size(); ++n) {
        importPacketsInto(packets.mid(n * batchSize, batchSize), store, locations);
        reportSaved(n);
    }
    std::puts("done");
    std::fflush(stdout);
    for (;;)
        ::pause();
}
} // namespace

int main(int argc, char* argv[]) {
    const bool keep = argc > 1 && QByteArray(argv[1]) == "--keep";
    if (keep) {
        ++argv;
        --argc;
    }
    qsizetype batchSize = 0;
    long long rounds = -1; // for ever
    if (argc > 2 && QByteArray(argv[1]) == "--import")
        batchSize = QByteArray(argv[2]).toLongLong();
    if (argc > 2 && QByteArray(argv[1]) == "--rounds")
        rounds = QByteArray(argv[2]).toLongLong();
    if (batchSize > 0 || rounds >= 0) {
        argv += 2;
        argc -= 2;
    }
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
    if (batchSize > 0)
        importInBatches(packets, batchSize, store, locations);
    bool failed = false;
    for (long long n = 0; n != rounds; ++n) {
        try {
            const SeedPacket& packet = packets[n % packets.size()];
            if (keep)
                store.keepVersionEverywhere(packet, locations);
            else
                store.saveToLocations(packet, locations);
            reportSaved(n);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "save %lld: %s\n", n, error.what());
            failed = true;
        }
    }
    return failed ? 1 : 0;
}

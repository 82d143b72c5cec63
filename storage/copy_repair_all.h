#pragma once

#include "storage/packet_store.h"

#include <QList>
#include <QStringList>

#include <functional>

// What giving every seed its missing copies did.
struct RepairAllResult {
    int repaired = 0;     // seeds that got every copy they missed
    int versionsLeft = 0; // seeds left alone: their copies carry other labels or dates
    int failed = 0;       // seeds that some location could not take
    QStringList missed;   // those locations, each once, in the order met
};

// The seeds of `packets` that lack an identical copy in some of `paths`: each gets its copies
// as "Copy to missing locations" writes them, never over another seed or another version of it
// (a seed whose copies differ in label or date waits for the user's choice on its page).
// `progress` hears (done, total) after each seed. Slow: run it on a worker.
RepairAllResult repairAllCopies(const PacketStore& store, const QList<SeedPacket>& packets,
                                const QStringList& paths,
                                const std::function<void(int done, int total)>& progress = {});

// How many of `packets` such a repair would touch.
int countRepairable(const QList<SeedPacket>& packets, const QStringList& paths);

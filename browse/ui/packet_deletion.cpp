/*
 * Reads the folder list on the calling thread, lets runScreenTask delete the packet's files on a
 * worker and passes the outcome to the caller's callback.
 */
#include "browse/ui/packet_deletion.h"

#include "platform/preference_store.h"
#include "platform/service_registry.h"
#include "storage/packet_store.h"
#include "storage/packets_changed.h"
#include "storage/storage_location.h"
#include "ui/screen_task.h"

void deletePacketOnWorker(QObject* screen, FileLayer* files, const SeedPacket& seed,
                          std::function<void(bool deleted)> done) {
    // The preference store is read here, on the UI thread; only the file work goes to the worker.
    PreferenceStore* prefs = &services().get<PreferenceStore>();
    QStringList paths;
    try {
        paths = packetSearchPaths(*prefs);
    } catch (const std::exception&) {
    }
    // Both outcomes pass through here: a failed task also counts a change and reports false. The
    // count goes up before `done` runs.
    const auto report = [done = std::move(done)](bool deleted) {
        packetsChanged().increment();
        done(deleted);
    };
    runScreenTask(
        screen,
        [prefs, files, paths, seed] {
            return PacketStore(*prefs, *files).deletePacketFrom(paths, seed);
        },
        report, [report](const QString&) { report(false); });
}

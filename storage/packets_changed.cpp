#include "storage/packets_changed.h"

#include <QCoreApplication>
#include <QThread>

void PacketChangeCounter::increment() {
    ++value_;
    // Runs at once on the counter's own thread, and is queued there from any other.
    QMetaObject::invokeMethod(this, &PacketChangeCounter::notify, Qt::AutoConnection);
}

void PacketChangeCounter::notify() {
    Q_EMIT changed(value_.load());
}

PacketChangeCounter& packetsChanged() {
    static PacketChangeCounter* const counter = [] {
        auto* created = new PacketChangeCounter;
        // The first caller may be a worker: the counter still belongs to the main thread.
        if (const QCoreApplication* application = QCoreApplication::instance())
            created->moveToThread(application->thread());
        return created;
    }();
    return *counter;
}

#pragma once

#include <QObject>

#include <atomic>

// App-wide packet change counter. Whoever adds or removes packet files adds 1, from any thread
// (imports and deletions run on workers); the screens that show packets reload when it moves.
// Listeners are always notified on the application's main thread, with the latest value.
class PacketChangeCounter : public QObject {
    Q_OBJECT
public:
    int value() const { return value_.load(); }
    void increment();

Q_SIGNALS:
    void changed(int value);

private:
    void notify();

    std::atomic<int> value_{0};
};

PacketChangeCounter& packetsChanged();

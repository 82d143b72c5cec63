#pragma once

// The longest time between two ticks of a timer on the calling thread's event loop: how long
// the user interface stopped answering.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

class EventLoopGapMeter {
public:
    explicit EventLoopGapMeter(int intervalMs) {
        tick_.setTimerType(Qt::PreciseTimer);
        tick_.setInterval(intervalMs);
        QObject::connect(&tick_, &QTimer::timeout,
                         [this] { longestMs_ = std::max(longestMs_, clock_.restart()); });
    }
    void start() {
        longestMs_ = 0;
        clock_.start();
        tick_.start();
    }
    qint64 stop() {
        tick_.stop();
        return std::max(longestMs_, clock_.elapsed());
    }

private:
    QTimer tick_;
    QElapsedTimer clock_;
    qint64 longestMs_ = 0;
};

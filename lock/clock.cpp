#include "lock/clock.h"

#include <QDateTime>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace {
class QtTimer : public Timer {
public:
    explicit QtTimer(TimerKind kind) {
        timer_.setSingleShot(kind == TimerKind::SingleShot);
        // Coarse timers may drift by 5 %, which is seconds on an inactivity period.
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, &Timer::timeout);
    }
    void start(std::chrono::milliseconds interval) override {
        // QTimer counts in int milliseconds; a longer wait would wrap around and fire at once.
        timer_.start(std::min(interval, std::chrono::milliseconds(INT_MAX)));
    }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

class SystemClock : public Clock {
public:
    qint64 nowMs() const override { return QDateTime::currentMSecsSinceEpoch(); }
    std::unique_ptr<Timer> createTimer(TimerKind kind) override {
        return std::make_unique<QtTimer>(kind);
    }
};

Clock*& installedClock() {
    static Clock* clock = nullptr;
    return clock;
}

// Asks the installed clock at every call, so holders of appClock() follow a later install.
class InstalledClock : public Clock {
public:
    qint64 nowMs() const override { return target().nowMs(); }
    std::unique_ptr<Timer> createTimer(TimerKind kind) override {
        return target().createTimer(kind);
    }

private:
    static Clock& target() {
        Clock* installed = installedClock();
        return installed ? *installed : systemClock();
    }
};
} // namespace

Clock& systemClock() {
    static SystemClock clock;
    return clock;
}

Clock& appClock() {
    static InstalledClock clock;
    return clock;
}

void installAppClock(Clock* clock) {
    installedClock() = clock;
}

#include "lock/clock.h"

#include "platform/service_registry.h"
#include "platform/sleep_monitor.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <climits>

namespace {
using std::chrono::milliseconds;

// A wait that runs longer than the deadline by less than this is left alone.
constexpr qint64 waitSlackMs = 10;

SleepMonitor* sleepMonitor() {
    return services().find<SleepMonitor>();
}

qint64 monotonicMs() {
    return std::chrono::duration_cast<milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void catchUpOnWakeUps(SleepMonitor* monitor);

// A Qt timer waits on the monotonic clock, which stands still while the machine sleeps. The
// deadline is therefore kept on the sleep monitor's time (the monotonic clock when there is
// none), and the Qt timer only waits for it: at a wake-up the clock fires the timers whose
// deadline passed and shortens the waits of the others.
class SystemTimer : public Timer {
public:
    explicit SystemTimer(TimerKind kind);
    ~SystemTimer() override;

    void start(milliseconds interval) override {
        interval_ = std::max(interval, milliseconds(0));
        armAfterInterval();
    }
    void stop() override {
        active_ = false;
        wait_.stop();
    }
    bool isActive() const override { return active_; }

    bool isOverdue() const { return active_ && canMeasure() && nowMs() >= deadline_; }
    qint64 deadline() const { return deadline_; }

    // Waits only for what is left of the deadline.
    void shortenWait() {
        if (!active_ || !canMeasure())
            return;
        const qint64 left = deadline_ - nowMs();
        if (wait_.remainingTime() > left + waitSlackMs)
            waitFor(left);
    }

    void fire() {
        if (kind_ == TimerKind::SingleShot)
            stop();
        else if (canMeasure() && deadline_ + interval_.count() > nowMs())
            armAt(deadline_ + interval_.count()); // keeps the beat
        else
            armAfterInterval(); // late by a whole interval or more: goes on from now
        Q_EMIT timeout();
    }

private:
    // A deadline measured on a monitor that is gone cannot be compared any more.
    bool canMeasure() const { return !onMonitor_ || monitor_; }
    qint64 nowMs() const {
        return onMonitor_ && monitor_ ? monitor_->sinceBootMs() : monotonicMs();
    }

    void armAfterInterval() {
        monitor_ = sleepMonitor();
        onMonitor_ = monitor_ != nullptr;
        catchUpOnWakeUps(monitor_);
        armAt(nowMs() + interval_.count());
    }
    void armAt(qint64 deadline) {
        deadline_ = deadline;
        active_ = true;
        waitFor(deadline_ - nowMs());
    }
    void waitFor(qint64 ms) {
        // QTimer counts in int milliseconds; a longer wait would wrap around and fire at once.
        wait_.start(static_cast<int>(std::clamp<qint64>(ms, 0, INT_MAX)));
    }
    // The Qt timer fired: normally the deadline has come; a wait cut short re-waits the rest.
    void waited() {
        if (!canMeasure() || nowMs() >= deadline_)
            fire();
        else
            waitFor(deadline_ - nowMs());
    }

    TimerKind kind_;
    milliseconds interval_{0};
    QTimer wait_;
    QPointer<SleepMonitor> monitor_;
    bool onMonitor_ = false;
    qint64 deadline_ = 0;
    bool active_ = false;
};

// Timers live on the user-interface thread, as the clock's callers do.
QList<SystemTimer*>& systemTimers() {
    static QList<SystemTimer*> timers;
    return timers;
}

SystemTimer::SystemTimer(TimerKind kind)
    : kind_(kind) {
    wait_.setSingleShot(true);
    // Coarse timers may drift by 5 %, which is seconds on an inactivity period.
    wait_.setTimerType(Qt::PreciseTimer);
    connect(&wait_, &QTimer::timeout, this, &SystemTimer::waited);
    systemTimers().append(this);
}

SystemTimer::~SystemTimer() {
    systemTimers().removeOne(this);
}

class SystemClock : public Clock {
public:
    qint64 nowMs() const override { return QDateTime::currentMSecsSinceEpoch(); }
    std::unique_ptr<Timer> createTimer(TimerKind kind) override {
        return std::make_unique<SystemTimer>(kind);
    }
    void fireOverdueTimers() override {
        QList<QPointer<SystemTimer>> overdue;
        for (SystemTimer* timer : systemTimers()) {
            if (timer->isOverdue())
                overdue.append(timer);
            else
                timer->shortenWait();
        }
        std::sort(overdue.begin(), overdue.end(),
                  [](const auto& a, const auto& b) { return a->deadline() < b->deadline(); });
        // A timeout may stop, restart or delete the timers after it.
        for (const QPointer<SystemTimer>& timer : overdue)
            if (timer && timer->isOverdue())
                timer->fire();
    }
};

void catchUpOnWakeUps(SleepMonitor* monitor) {
    static QPointer<SleepMonitor> watched;
    if (!monitor || watched == monitor)
        return;
    watched = monitor;
    QObject::connect(monitor, &SleepMonitor::wokeUp, monitor,
                     [] { systemClock().fireOverdueTimers(); });
}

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
    void fireOverdueTimers() override { target().fireOverdueTimers(); }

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

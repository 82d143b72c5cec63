#pragma once

#include <QObject>

#include <chrono>
#include <memory>

// A timer that a clock hands out, so that code waiting for time can be driven by a test clock.
class Timer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Starts or restarts the timer; a repeating timer fires every `interval` until stopped.
    virtual void start(std::chrono::milliseconds interval) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

Q_SIGNALS:
    void timeout();
};

enum class TimerKind { SingleShot, Repeating };

// The source of wall-clock time and of timers. A timer's deadline counts the time the machine
// spends asleep: one that fell due during sleep fires as soon as the machine wakes up.
class Clock {
public:
    virtual ~Clock() = default;
    // Wall-clock time in whole milliseconds since the Unix epoch (UTC).
    virtual qint64 nowMs() const = 0;
    virtual std::unique_ptr<Timer> createTimer(TimerKind kind) = 0;
    // Fires now, in the order of their deadlines, the timers whose deadline has passed without
    // them firing yet (the machine slept through it); a repeating one fires once and goes on
    // from now. What a wake-up does; input that may arrive before the wake-up report calls it
    // too, so that it cannot put off what is overdue.
    virtual void fireOverdueTimers() = 0;
};

// The operating system's clock and Qt timers. With a SleepMonitor registered in services(),
// its timers measure their deadlines on the monitor's time and catch up when it reports a
// wake-up; without one, they stand still while the machine sleeps.
Clock& systemClock();

// The clock the running application uses: the system clock unless another one was installed.
Clock& appClock();
// Installs the clock that appClock() forwards to from now on; nullptr restores the system clock.
// Timers already handed out keep running on the clock that made them.
void installAppClock(Clock* clock);

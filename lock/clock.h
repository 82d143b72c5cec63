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

// The source of wall-clock time and of timers.
class Clock {
public:
    virtual ~Clock() = default;
    // Wall-clock time in whole milliseconds since the Unix epoch (UTC).
    virtual qint64 nowMs() const = 0;
    virtual std::unique_ptr<Timer> createTimer(TimerKind kind) = 0;
};

// The operating system's clock and Qt timers.
Clock& systemClock();

// The clock the running application uses: the system clock unless another one was installed.
Clock& appClock();
// Installs the clock that appClock() forwards to from now on; nullptr restores the system clock.
// Timers already handed out keep running on the clock that made them.
void installAppClock(Clock* clock);

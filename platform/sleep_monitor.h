#pragma once

#include <QObject>

// The machine's sleep as the application's timers need it. Timers of the toolkit stand still
// while the machine sleeps; the system clock measures their deadlines on this monitor's time,
// which goes on counting through sleep, and fires the overdue ones when it reports a wake-up.
class SleepMonitor : public QObject {
    Q_OBJECT
public:
    static constexpr const char* serviceName = "sleep_monitor";
    using QObject::QObject;

    // Milliseconds on a clock that never goes back and counts the time spent asleep.
    virtual qint64 sinceBootMs() const = 0;

Q_SIGNALS:
    // The machine woke up (also reported when the wall clock was set): deadlines may have
    // passed meanwhile.
    void wokeUp();
};

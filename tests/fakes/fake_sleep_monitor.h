#pragma once

#include "platform/sleep_monitor.h"

// A machine that sleeps when a test says so: sleep() moves the time on, wakeUp() reports it.
class FakeSleepMonitor : public SleepMonitor {
public:
    qint64 sinceBootMs() const override { return ms_; }
    void sleep(qint64 ms) { ms_ += ms; }
    void wakeUp() { Q_EMIT wokeUp(); }

private:
    qint64 ms_ = 7'200'000;
};

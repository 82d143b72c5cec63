#pragma once

#include "platform/sleep_monitor.h"

class QSocketNotifier;

// The machine's sleep on Linux. Its time is CLOCK_BOOTTIME, which counts suspend. The kernel
// reports a resume to every absolute wall-clock timerfd armed with TFD_TIMER_CANCEL_ON_SET (it
// treats a resume as a setting of the clock), so one such timer, far in the future, tells of each
// wake-up; without it (no timerfd) only the time is served.
class TimerfdSleepMonitor : public SleepMonitor {
    Q_OBJECT
public:
    explicit TimerfdSleepMonitor(QObject* parent = nullptr);
    ~TimerfdSleepMonitor() override;

    qint64 sinceBootMs() const override;

private:
    bool arm();
    void onClockReport();

    int timer_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

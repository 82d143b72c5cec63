#include "platform/linux/timerfd_sleep_monitor.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstdint>
#include <ctime>

#include <sys/timerfd.h>
#include <unistd.h>

namespace {
// Far enough never to expire; it only waits to be cancelled.
constexpr time_t armedForSeconds = 10L * 365 * 24 * 3600;
} // namespace

TimerfdSleepMonitor::TimerfdSleepMonitor(QObject* parent)
    : SleepMonitor(parent)
    , timer_(timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC)) {
    if (timer_ < 0)
        return;
    if (!arm()) {
        close(timer_);
        timer_ = -1;
        return;
    }
    notifier_ = new QSocketNotifier(timer_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TimerfdSleepMonitor::onClockReport);
}

TimerfdSleepMonitor::~TimerfdSleepMonitor() {
    delete notifier_;
    if (timer_ >= 0)
        close(timer_);
}

qint64 TimerfdSleepMonitor::sinceBootMs() const {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<qint64>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

bool TimerfdSleepMonitor::arm() {
    itimerspec far{};
    clock_gettime(CLOCK_REALTIME, &far.it_value);
    far.it_value.tv_sec += armedForSeconds;
    return timerfd_settime(timer_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &far, nullptr) == 0;
}

// A resume or a setting of the wall clock cancels the timer (the read fails with ECANCELED);
// either way the timer is armed again and the deadlines are looked at.
void TimerfdSleepMonitor::onClockReport() {
    std::uint64_t expirations = 0;
    if (read(timer_, &expirations, sizeof expirations) < 0 && errno != ECANCELED)
        return;
    arm();
    Q_EMIT wokeUp();
}

#pragma once

#include "lock/clock.h"

#include <QList>

#include <algorithm>
#include <atomic>

// A clock for tests: time stands still until advance() moves it, firing every timer that falls
// due on the way, in order, each at its own due time. sleep() moves it the way the machine's
// sleep does, without firing anything, and fireOverdueTimers() is the wake-up after it.
class ManualClock : public Clock {
public:
    explicit ManualClock(qint64 startMs = 1'700'000'000'000)
        : now_(startMs) {}
    ~ManualClock() override {
        for (ManualTimer* timer : timers_)
            timer->clock_ = nullptr;
    }

    qint64 nowMs() const override { return now_; }
    std::unique_ptr<Timer> createTimer(TimerKind kind) override {
        return std::make_unique<ManualTimer>(*this, kind);
    }

    void advance(qint64 ms) {
        const qint64 target = now_ + ms;
        while (ManualTimer* next = nextDue(target)) {
            now_ = next->dueMs_;
            if (next->kind_ == TimerKind::SingleShot)
                next->active_ = false;
            else
                next->dueMs_ += next->intervalMs_;
            Q_EMIT next->timeout();
        }
        now_ = target;
    }
    void advanceSeconds(int seconds) { advance(static_cast<qint64>(seconds) * 1000); }

    void sleep(qint64 ms) { now_ += ms; }
    // A sleep of `ms` and the wake-up at its end.
    void jump(qint64 ms) {
        sleep(ms);
        fireOverdueTimers();
    }
    void fireOverdueTimers() override {
        const qint64 now = now_;
        while (ManualTimer* next = nextDue(now)) {
            if (next->kind_ == TimerKind::SingleShot)
                next->active_ = false;
            else
                next->dueMs_ = now + next->intervalMs_;
            Q_EMIT next->timeout();
        }
    }

private:
    class ManualTimer : public Timer {
    public:
        ManualTimer(ManualClock& clock, TimerKind kind)
            : clock_(&clock)
            , kind_(kind) {
            clock.timers_.append(this);
        }
        ~ManualTimer() override {
            if (clock_)
                clock_->timers_.removeOne(this);
        }
        void start(std::chrono::milliseconds interval) override {
            intervalMs_ = std::max<qint64>(interval.count(), 1);
            dueMs_ = (clock_ ? clock_->now_.load() : 0) + intervalMs_;
            active_ = clock_ != nullptr;
        }
        void stop() override { active_ = false; }
        bool isActive() const override { return active_; }

        ManualClock* clock_;
        TimerKind kind_;
        qint64 intervalMs_ = 0;
        qint64 dueMs_ = 0;
        bool active_ = false;
    };

    ManualTimer* nextDue(qint64 target) const {
        ManualTimer* next = nullptr;
        for (ManualTimer* timer : timers_)
            if (timer->active_ && timer->dueMs_ <= target &&
                (!next || timer->dueMs_ < next->dueMs_))
                next = timer;
        return next;
    }

    std::atomic<qint64> now_;
    QList<ManualTimer*> timers_;
};

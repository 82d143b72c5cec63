#pragma once

#include "platform/session_lock_monitor.h"

// A session that locks when a test says so; it records the hold on sleep it was asked for.
class FakeSessionLockMonitor : public SessionLockMonitor {
public:
    void lockSession() { Q_EMIT sessionLocking(); }
    void holdSleep(bool hold) override { holding = hold; }
    void sleepMayGoOn() override { ++sleepsLetGo; }

    bool holding = false;
    int sleepsLetGo = 0;
};

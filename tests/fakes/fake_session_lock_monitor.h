#pragma once

#include "platform/session_lock_monitor.h"

// A session that locks when a test says so.
class FakeSessionLockMonitor : public SessionLockMonitor {
public:
    void lockSession() { Q_EMIT sessionLocking(); }
};

#include "lock/session_lock_follower.h"

#include "lock/auto_lock.h"
#include "platform/session_lock_monitor.h"

#include <QtConcurrent/QtConcurrentRun>

SessionLockFollower::SessionLockFollower(SessionLockMonitor& monitor, const AutoLock& autoLock,
                                         ObservableBool& locked, PinQuestion pinIsSet,
                                         QObject* parent)
    : QObject(parent)
    , monitor_(monitor)
    , autoLock_(autoLock)
    , locked_(locked)
    , pinIsSet_(std::move(pinIsSet)) {
    connect(&monitor, &SessionLockMonitor::sessionLocking, this,
            &SessionLockFollower::sessionLocking);
}

// A question still out reaches the secure store, which the host takes down after the window:
// it ends first.
SessionLockFollower::~SessionLockFollower() {
    if (question_)
        question_->waitForFinished();
}

bool SessionLockFollower::checking() const {
    return question_ != nullptr;
}

void SessionLockFollower::sessionLocking() {
    if (question_)
        return; // its answer lets the sleep go on
    if (!autoLock_.isEnabled() || locked_.value()) {
        decided();
        return;
    }
    question_ = std::make_unique<QFutureWatcher<bool>>();
    connect(question_.get(), &QFutureWatcherBase::finished, this, &SessionLockFollower::answered);
    question_->setFuture(QtConcurrent::run(pinIsSet_));
}

void SessionLockFollower::answered() {
    const auto question = std::move(question_);
    bool pinSet = true;
    try {
        pinSet = question->result();
    } catch (const std::exception&) {
    }
    // The user may have turned the lock off meanwhile.
    if (pinSet && autoLock_.isEnabled())
        locked_.set(true);
    decided();
}

// The lock screen covers the app by now: the lock's own handlers ran within set().
void SessionLockFollower::decided() {
    monitor_.sleepMayGoOn();
}

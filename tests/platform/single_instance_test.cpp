#include "platform/linux/single_instance.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

namespace {
// A name of this test run's own, so that parallel runs on one bus never meet.
QString testServiceName() {
    return QStringLiteral("app.quillmark.Test.run%1").arg(QCoreApplication::applicationPid());
}

// A launch of its own: a connection to the session bus with its own unique name, as another
// process has.
QDBusConnection launchBus(const QString& launch) {
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus, launch);
}

// The running instance answers on a thread of its own, because a later launch waits for the
// answer on the calling thread.
class RunningInstance {
public:
    explicit RunningInstance(const QString& launch)
        : instance_(launchBus(launch), testServiceName()) {
        claim_ = instance_.claim();
        QObject::connect(
            &instance_, &SingleInstance::raiseRequested, &instance_, [this] { ++raises_; },
            Qt::DirectConnection);
        instance_.moveToThread(&thread_);
        thread_.start();
    }
    ~RunningInstance() {
        // Back to this thread, which ends it and gives its name up.
        QThread* const here = QThread::currentThread();
        QMetaObject::invokeMethod(
            &instance_, [this, here] { instance_.moveToThread(here); },
            Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }

    SingleInstance::Claim claim() const { return claim_; }
    int raises() const { return raises_; }

private:
    QThread thread_;
    SingleInstance instance_;
    SingleInstance::Claim claim_;
    std::atomic<int> raises_{0};
};

TEST(SingleInstanceTest, ALaterLaunchRaisesTheRunningInstanceAndLeaves) {
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "no session bus";
    {
        RunningInstance first(QStringLiteral("first-launch"));
        ASSERT_EQ(first.claim(), SingleInstance::Claim::first);

        SingleInstance second(launchBus(QStringLiteral("second-launch")), testServiceName());
        EXPECT_EQ(second.claim(), SingleInstance::Claim::handedOver);
        EXPECT_EQ(first.raises(), 1);
    }
    // Once the first instance has ended, the next launch runs the app.
    SingleInstance third(launchBus(QStringLiteral("third-launch")), testServiceName());
    EXPECT_EQ(third.claim(), SingleInstance::Claim::first);
}

// An owner that holds the name but never answers (stuck, or another program's): the launch runs
// the app instead of leaving with no window. This owner's object lives on the test's thread,
// which waits in the later launch's call, so the call can only run out of time.
TEST(SingleInstanceTest, AnOwnerThatDoesNotAnswerLetsTheLaunchRunUnguarded) {
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "no session bus";
    SingleInstance stuck(launchBus(QStringLiteral("stuck-owner")), testServiceName());
    ASSERT_EQ(stuck.claim(), SingleInstance::Claim::first);

    SingleInstance later(launchBus(QStringLiteral("later-launch")), testServiceName(),
                         std::chrono::milliseconds(50));
    EXPECT_EQ(later.claim(), SingleInstance::Claim::unguarded);
}

TEST(SingleInstanceTest, WithoutASessionBusTheAppRunsUnguarded) {
    SingleInstance instance(QDBusConnection(QStringLiteral("never-connected")), testServiceName());
    EXPECT_EQ(instance.claim(), SingleInstance::Claim::unguarded);
}

} // namespace

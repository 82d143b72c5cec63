/*
 * Checks the change counter that the whole process shares through packetsChanged(): increments
 * from several threads must all count, and listeners must be called on the main thread. Bumps from
 * workers arrive there through the event loop, while a bump on the main thread notifies before
 * increment returns.
 */
#include "storage/packets_changed.h"

#include <QCoreApplication>
#include <QFuture>
#include <QThread>
#include <QtConcurrent>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// The storage screen imports and deletes on workers; the screens that listen are widgets.
TEST(PacketsChanged, BumpsFromWorkersAllCountAndReachListenersOnTheMainThread) {
    constexpr int workers = 4;
    constexpr int bumpsEach = 500;
    // Other tests may have bumped the shared counter already, so only differences from this value
    // are checked.
    const int before = packetsChanged().value();
    QList<QThread*> notifiedOn;
    int lastNotified = before;
    // Connected without a receiver object, so the lambda runs on whichever thread emits the
    // signal, and the thread it records is the emitting one.
    const QMetaObject::Connection listener =
        QObject::connect(&packetsChanged(), &PacketChangeCounter::changed, [&](int value) {
            notifiedOn.append(QThread::currentThread());
            lastNotified = value;
        });

    QList<QFuture<void>> running;
    for (int i = 0; i < workers; ++i)
        running.append(QtConcurrent::run([] {
            for (int bump = 0; bump < bumpsEach; ++bump)
                packetsChanged().increment();
        }));
    for (QFuture<void>& future : running)
        future.waitForFinished();
    // Runs the notifications queued by the workers; without it the listener would miss them.
    QCoreApplication::processEvents();
    QObject::disconnect(listener);

    EXPECT_EQ(packetsChanged().value(), before + workers * bumpsEach);
    EXPECT_EQ(notifiedOn.size(), workers * bumpsEach);
    EXPECT_THAT(notifiedOn, ::testing::Each(QCoreApplication::instance()->thread()));
    EXPECT_EQ(lastNotified, before + workers * bumpsEach);
}

TEST(PacketsChanged, ABumpOnTheMainThreadNotifiesAtOnce) {
    int notified = 0;
    const QMetaObject::Connection listener = QObject::connect(
        &packetsChanged(), &PacketChangeCounter::changed, [&](int value) { notified = value; });
    packetsChanged().increment();
    QObject::disconnect(listener);
    EXPECT_EQ(notified, packetsChanged().value());
}

} // namespace

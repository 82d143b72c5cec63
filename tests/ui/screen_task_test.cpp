/*
 * Runs work on a pool thread through runScreenTask and checks what comes back to the screen
 * object: a result, an error text, or nothing once the screen is deleted. A test that starts a
 * task calls settle() before it reads the screen, because the answer arrives through the event
 * loop of the test thread. The last two tests check releaseOnWorker and workerErrorMessage
 * directly, without a screen.
 */
#include "platform/store_error.h"
#include "tests/fakes/qstring_printer.h"
#include "ui/screen_task.h"

#include <QCoreApplication>
#include <QException>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>

namespace {

// A screen that records what reached it; once deleted, any use of it is a fault ASan reports.
struct Screen : QObject {
    QStringList heard;
};

// The order matters: the workers must finish first, so that their answers are waiting when the
// events are processed. The second pass picks up what handlers in the first one may have posted.
void settle() {
    waitForScreenTasks();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

TEST(ScreenTaskTest, AnAnswerArrivingAfterTheScreenIsGoneIsDropped) {
    for (const bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "error" : "result");
        // Starts with no permits, so acquire() blocks until release() below. The worker holds it
        // by reference, so it has to outlive the task; settle() waits for the worker before the
        // loop body ends.
        QSemaphore gate;
        auto* screen = new Screen;
        runScreenTask(
            screen,
            [&gate, throws] {
                gate.acquire(); // holds the worker until the screen is gone
                if (throws)
                    throw StoreError("late failure");
                // A unique_ptr cannot be copied, so this case also needs runScreenTask to accept a
                // result that can only be moved.
                return std::make_unique<QString>(QStringLiteral("late result"));
            },
            [screen](std::unique_ptr<QString> result) { screen->heard << *result; },
            [screen](const QString& message) { screen->heard << message; });
        delete screen;
        gate.release();
        settle(); // would touch the deleted screen if the answer were delivered
    }
}

TEST(ScreenTaskTest, TheScreenGetsTheResultOrTheThrownMessageUnwrapped) {
    // The "failed: " prefix tells an error from a result. A thrown int carries no text, so its
    // message is empty and only the prefix is heard.
    const struct {
        const char* name;
        std::function<int()> work;
        QString heard;
    } cases[] = {
        {"result", [] { return 7; }, QStringLiteral("7")},
        {"store error", []() -> int { throw StoreError("The secure store is unavailable"); },
         QStringLiteral("failed: The secure store is unavailable")},
        {"other std::exception", []() -> int { throw std::runtime_error("disk full"); },
         QStringLiteral("failed: disk full")},
        {"not a std::exception", []() -> int { throw 42; }, QStringLiteral("failed: ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen;
        runScreenTask(
            &screen, c.work, [&screen](int value) { screen.heard << QString::number(value); },
            [&screen](const QString& message) {
                screen.heard << QStringLiteral("failed: ") + message;
            });
        settle();
        // Comparing the whole list also catches a second answer, such as both callbacks running.
        EXPECT_EQ(screen.heard, QStringList{c.heard});
    }
}

TEST(ScreenTaskTest, VoidWorkReportsDoneOrItsError) {
    for (const bool throws : {false, true}) {
        Screen screen;
        runScreenTask(
            &screen,
            [throws] {
                if (throws)
                    throw StoreError("write refused");
            },
            [&screen] { screen.heard << QStringLiteral("done"); },
            [&screen](const QString& message) { screen.heard << message; });
        settle();
        EXPECT_EQ(screen.heard,
                  QStringList{throws ? QStringLiteral("write refused") : QStringLiteral("done")});
    }
}

TEST(ScreenTaskTest, AReleasedValueIsFreedOnAWorker) {
    // Atomic because the deleter writes it on another thread while the test thread reads it.
    std::atomic<QThread*> freedOn = nullptr;
    auto value = std::shared_ptr<int>(new int(1), [&freedOn](const int* freed) {
        freedOn = QThread::currentThread();
        delete freed;
    });
    // Moved, so that the test keeps no reference; otherwise the last owner would be this thread.
    releaseOnWorker(std::move(value));
    waitForScreenTasks();
    // Null would mean that the deleter has not run at all, which the thread comparison alone would
    // let through.
    ASSERT_NE(freedOn.load(), nullptr);
    EXPECT_NE(freedOn.load(), QThread::currentThread());
}

TEST(ScreenTaskTest, WorkerErrorMessageUnwrapsWhatQtConcurrentWrapped) {
    const auto wrapped = std::make_exception_ptr(
        QUnhandledException(std::make_exception_ptr(StoreError("keyring locked"))));
    EXPECT_EQ(workerErrorMessage(wrapped), QStringLiteral("keyring locked"));
    // A wrapper with no exception inside gives an empty message.
    EXPECT_EQ(workerErrorMessage(std::make_exception_ptr(QUnhandledException())), QString());
    EXPECT_EQ(workerErrorMessage(std::make_exception_ptr(StoreError("direct"))),
              QStringLiteral("direct"));
}

} // namespace

#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <functional>
#include <type_traits>

// Runs slow work (store calls, hashing, scans) for a screen on a worker thread and hands the
// result back to the screen, only while the screen exists.
//
//   runScreenTask(
//       this, [store = &packetStore] { return store->loadAll(); },
//       [this](QList<SeedPacket> packets) { show(packets); },
//       [this](const QString& message) { showError(errorLine(message)); });
//
// `work` runs on the worker: it must not touch `screen` or any widget, so capture values, never
// `this`. `done` (with the result, or with nothing for void work) or `failed` (with the
// message of the exception `work` threw) then runs on the thread of `screen`; neither runs once
// `screen` is gone, and the result is dropped. (A watcher owned by the screen rather than
// QFuture::then(screen, ...): Qt 6.4 asserts when that context dies before the work ends.)
template <class Work, class Done>
void runScreenTask(QObject* screen, Work work, Done done,
                   std::function<void(const QString&)> failed);

// The same for a short task that a person waits on (the PIN check, a guard read, a keyring
// write behind a busy dialog). It runs on a pool that long work (scans, imports, folder
// listings) never uses, so a hostile file being read can never keep the lock screen from
// opening. Keep slow or unbounded work out of it.
template <class Work, class Done>
void runQuickTask(QObject* screen, Work work, Done done,
                  std::function<void(const QString&)> failed);

// The same hand-back for work already started elsewhere, such as the cipher's own worker
// threads (runOnWorker):
//
//   watchScreenTask(this, decryptPacket(packet, password, stop.get_token()), ...);
template <class Result, class Done>
void watchScreenTask(QObject* screen, QFuture<Result> future, Done done,
                     std::function<void(const QString&)> failed);

// The pool screen tasks run on. Not Qt's global pool: the raster painter splits large fills
// over that one and waits for them on the UI thread, so a long task queued there (an import, a
// packet scan) stalled the painting of the screens.
QThreadPool& screenTaskPool();
// The pool of runQuickTask.
QThreadPool& quickTaskPool();

// Frees `value` on a screen-task worker instead of the calling thread: ten thousand packets take
// the UI thread tens of milliseconds to free. `value` must own nothing that only the calling
// thread may touch (no widget, no QObject).
template <class Value> void releaseOnWorker(Value value) {
    screenTaskPool().start([held = std::move(value)]() mutable { held = Value(); });
}

// Blocks until the screen tasks (long and quick) and the work on Qt's global pool have ended, or
// `msecs` passed.
void waitForScreenTasks(int msecs = -1);
// No screen task (long or quick) and nothing on Qt's global pool is running.
bool screenTasksIdle();

// The message of an exception thrown on a worker: the what() of a std::exception, also when
// QtConcurrent wrapped it in a QUnhandledException; empty for anything else.
QString workerErrorMessage(std::exception_ptr error);

// The line a screen shows for an unexpected failure: the translated "Error", " : ", then
// `message`.
QString errorLine(const QString& message);

template <class Result, class Done>
void watchScreenTask(QObject* screen, QFuture<Result> future, Done done,
                     std::function<void(const QString&)> failed) {
    auto* watcher = new QFutureWatcher<Result>(screen);
    QObject::connect(watcher, &QFutureWatcherBase::finished, screen,
                     [watcher, done = std::move(done), failed = std::move(failed)]() mutable {
                         watcher->deleteLater();
                         QFuture<Result> future = watcher->future();
                         try {
                             future.waitForFinished(); // rethrows the worker's exception
                         } catch (...) {
                             failed(workerErrorMessage(std::current_exception()));
                             return;
                         }
                         if constexpr (std::is_void_v<Result>)
                             done();
                         else
                             done(future.takeResult());
                     });
    watcher->setFuture(std::move(future));
}

template <class Work, class Done>
void runScreenTask(QObject* screen, Work work, Done done,
                   std::function<void(const QString&)> failed) {
    watchScreenTask(screen, QtConcurrent::run(&screenTaskPool(), std::move(work)), std::move(done),
                    std::move(failed));
}

template <class Work, class Done>
void runQuickTask(QObject* screen, Work work, Done done,
                  std::function<void(const QString&)> failed) {
    watchScreenTask(screen, QtConcurrent::run(&quickTaskPool(), std::move(work)), std::move(done),
                    std::move(failed));
}

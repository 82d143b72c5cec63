#pragma once

#include "lock/clock.h"
#include "lock/pin_store.h"
#include "platform/secure_store.h"
#include "platform/service_registry.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <functional>
#include <type_traits>

// Runs `work` on a PinStore over the secure store in a worker thread (the hash and the store
// calls are slow). `done` gets the answer, or `failed` the error text, on the thread of
// `context`, and neither runs once `context` is gone. (A watcher owned by `context` rather than
// QFuture::then(context, ...): Qt 6.4 asserts when that context dies before the work ends.)
template <class Work, class Done>
void runPinTask(QObject* context, Work work, Done done,
                std::function<void(const QString&)> failed) {
    using Result = std::invoke_result_t<Work, PinStore&>;
    SecureStore& secrets = services().get<SecureStore>();
    auto* watcher = new QFutureWatcher<Result>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context,
                     [watcher, done = std::move(done), failed = std::move(failed)]() mutable {
                         watcher->deleteLater();
                         try {
                             if constexpr (std::is_void_v<Result>) {
                                 watcher->future().waitForFinished(); // rethrows the error
                                 done();
                             } else {
                                 done(watcher->result());
                             }
                         } catch (const std::exception& error) {
                             failed(QString::fromUtf8(error.what()));
                         }
                     });
    watcher->setFuture(QtConcurrent::run([&secrets, work = std::move(work)]() mutable {
        PinStore pins(secrets, appClock());
        return work(pins);
    }));
}

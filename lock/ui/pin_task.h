#pragma once

#include "lock/clock.h"
#include "lock/pin_store.h"
#include "platform/secure_store.h"
#include "platform/service_registry.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <functional>

// Runs `work` on a PinStore over the secure store in a worker thread (the hash and the store
// calls are slow). `done` gets the answer, or `failed` the error text, on the thread of
// `context`, and neither runs once `context` is gone.
template <class Work, class Done>
void runPinTask(QObject* context, Work work, Done done,
                std::function<void(const QString&)> failed) {
    SecureStore& secrets = services().get<SecureStore>();
    QtConcurrent::run([&secrets, work = std::move(work)]() mutable {
        PinStore pins(secrets, appClock());
        return work(pins);
    })
        .then(context, std::move(done))
        .onFailed(context, [failed = std::move(failed)](const std::exception& error) {
            failed(QString::fromUtf8(error.what()));
        });
}

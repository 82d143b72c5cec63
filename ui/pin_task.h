#pragma once

#include "lock/clock.h"
#include "lock/pin_store.h"
#include "platform/secure_store.h"
#include "platform/service_registry.h"
#include "ui/screen_task.h"

#include <functional>

// Runs `work` on a PinStore over the secure store in a worker thread (the hash and the store
// calls are slow), among the quick tasks: a person waits on it, often at the lock screen, and
// a long scan must never hold it up. `done` gets the answer, or `failed` the store's error
// message, on the thread of `context`, and neither runs once `context` is gone.
template <class Work, class Done>
void runPinTask(QObject* context, Work work, Done done,
                std::function<void(const QString&)> failed) {
    SecureStore& secrets = services().get<SecureStore>();
    runQuickTask(
        context,
        [&secrets, work = std::move(work)]() mutable {
            PinStore pins(secrets, appClock());
            return work(pins);
        },
        std::move(done), std::move(failed));
}

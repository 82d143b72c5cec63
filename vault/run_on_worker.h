#pragma once

#include <QFuture>
#include <QPromise>

#include <exception>
#include <thread>
#include <type_traits>
#include <utility>

// Runs a self-contained computation on a thread of its own, which ends with it. The computation
// owns what it captured (copy inputs in); its result, or the exception it threw, is handed back
// through the future (QFuture::result() rethrows it).
template <class Computation> auto runOnWorker(Computation computation) {
    using Result = std::invoke_result_t<Computation&>;
    QPromise<Result> promise;
    QFuture<Result> future = promise.future();
    promise.start();
    std::thread([promise = std::move(promise), computation = std::move(computation)]() mutable {
        try {
            promise.addResult(computation());
        } catch (...) {
            promise.setException(std::current_exception());
        }
        promise.finish();
    }).detach();
    return future;
}

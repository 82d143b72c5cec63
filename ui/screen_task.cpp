/*
 * Keeps background work in two thread pools, so that long screen tasks cannot use up the threads
 * of the quick ones, and turns a worker's exception into text. Waiting and the idle check also
 * cover Qt's global pool.
 */
#include "ui/screen_task.h"

#include "i18n/translate.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QException>
#include <QPointer>

namespace {
// Owned by the application, whose end waits for the tasks still running.
QThreadPool& applicationPool(QPointer<QThreadPool>& pool) {
    // The QPointer turns null when the application deletes its pool, so a later application object
    // gets a new one.
    if (!pool)
        pool = new QThreadPool(QCoreApplication::instance());
    return *pool;
}
} // namespace

QThreadPool& screenTaskPool() {
    static QPointer<QThreadPool> pool;
    return applicationPool(pool);
}

QThreadPool& quickTaskPool() {
    static QPointer<QThreadPool> pool;
    return applicationPool(pool);
}

void waitForScreenTasks(int msecs) {
    const QDeadlineTimer deadline =
        msecs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(msecs);
    // The pools share one deadline: if the first takes 400 of 1000 ms, 600 are left for the
    // others. Forever yields -1, which waitForDone() takes as no limit.
    for (QThreadPool* pool : {&screenTaskPool(), &quickTaskPool(), QThreadPool::globalInstance()})
        pool->waitForDone(static_cast<int>(deadline.remainingTime()));
}

bool screenTasksIdle() {
    return screenTaskPool().activeThreadCount() == 0 && quickTaskPool().activeThreadCount() == 0 &&
           QThreadPool::globalInstance()->activeThreadCount() == 0;
}

QString workerErrorMessage(std::exception_ptr error) {
    try {
        try {
            std::rethrow_exception(error);
        } catch (const QUnhandledException& wrapped) {
            // QtConcurrent wraps what is not a QException; its own what() says only
            // "std::exception".
            if (!wrapped.exception())
                return QString();
            // Thrown inside the outer try, so the handlers below see the original type.
            std::rethrow_exception(wrapped.exception());
        }
    } catch (const std::exception& thrown) {
        return QString::fromUtf8(thrown.what());
    } catch (...) {
        return QString();
    }
}

QString errorLine(const QString& message) {
    return translate(QStringLiteral("error")) + QStringLiteral(" : ") + message;
}

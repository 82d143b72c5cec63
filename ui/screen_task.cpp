#include "ui/screen_task.h"

#include "i18n/translate.h"

#include <QException>

QString workerErrorMessage(std::exception_ptr error) {
    try {
        try {
            std::rethrow_exception(error);
        } catch (const QUnhandledException& wrapped) {
            // QtConcurrent wraps what is not a QException; its own what() says only
            // "std::exception".
            if (!wrapped.exception())
                return QString();
            std::rethrow_exception(wrapped.exception());
        }
    } catch (const std::exception& thrown) {
        return QString::fromUtf8(thrown.what());
    } catch (...) {
        return QString();
    }
}

QString errorLine(const QString& message) {
    return translate(QStringLiteral("error")) + QStringLiteral(": ") + message;
}

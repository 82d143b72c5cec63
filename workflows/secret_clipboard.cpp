#include "workflows/secret_clipboard.h"

#include "lock/auto_lock.h"
#include "lock/clock.h"
#include "lock/wipe.h"
#include "platform/clipboard.h"
#include "platform/service_registry.h"
#include "vault/secret_bytes.h"
#include "vault/secure_random.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QPointer>

namespace {
constexpr int saltLength = 16;
}

SecretClipboard::SecretClipboard(QObject* parent)
    : QObject(parent)
    , salt_(secureRandomBytes(saltLength)) {}

SecretClipboard::~SecretClipboard() = default;

void SecretClipboard::copy(const QString& text) {
    clipboard().writeSecretText(text);
    latestCopy_ = fingerprint(text);
    const int copyGeneration = ++generation_;
    clearTimer_ = appClock().createTimer(TimerKind::SingleShot);
    connect(clearTimer_.get(), &Timer::timeout, this,
            [this, copyGeneration] { clearScheduled(copyGeneration); });
    clearTimer_->start(clearDelay);
}

void SecretClipboard::clearIfStillOurs() {
    if (latestCopy_.isEmpty())
        return;
    QString current = clipboard().readText();
    const WipeOnExit<QString> wipeCurrent(current);
    if (fingerprint(current) != latestCopy_)
        return;
    clipboard().writeText(QString());
    latestCopy_.clear();
    clearTimer_.reset();
}

// Whatever the clipboard holds by then is emptied: a later copy elsewhere may still be the
// mnemonic pasted on.
void SecretClipboard::clearScheduled(int copyGeneration) {
    if (copyGeneration != generation_)
        return;
    clipboard().writeText(QString());
    latestCopy_.clear();
}

QByteArray SecretClipboard::fingerprint(const QString& text) const {
    const SecretBytes utf8 = SecretBytes::utf8(text);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(salt_);
    hash.addData(utf8.view());
    return hash.result();
}

Clipboard& SecretClipboard::clipboard() {
    return services().get<Clipboard>();
}

SecretClipboard& secretClipboard() {
    static QPointer<SecretClipboard> holder;
    if (!holder) {
        QCoreApplication* application = QCoreApplication::instance();
        holder = new SecretClipboard(application);
        if (application)
            QObject::connect(application, &QCoreApplication::aboutToQuit, holder.data(),
                             &SecretClipboard::clearIfStillOurs);
        QObject::connect(&lockedNotifier(), &ObservableBool::changed, holder.data(),
                         [](bool locked) {
                             if (locked)
                                 holder->clearIfStillOurs();
                         });
    }
    return *holder;
}

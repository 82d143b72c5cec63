/*
 * Puts secret text on the clipboard and sees to its removal. A copy stores a salted SHA-256 digest
 * of the text and starts a timer; the timer, a quit or a lock leads to a clearing attempt, which
 * compares the digest of what the clipboard holds with the stored one. A failed attempt sets the
 * pending state to wait for focus, and a focus attempt that works is still followed by one at the
 * next key or click.
 */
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
#include <QEvent>
#include <QGuiApplication>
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
    pending_ = Pending::none;
    // The number captured by the callback tells a timeout of an earlier copy from one of the
    // latest.
    const int copyGeneration = ++generation_;
    clearTimer_ = appClock().createTimer(TimerKind::SingleShot);
    connect(clearTimer_.get(), &Timer::timeout, this,
            [this, copyGeneration] { clearScheduled(copyGeneration); });
    clearTimer_->start(clearDelay);
}

void SecretClipboard::clearIfStillOurs() {
    // An empty digest means nothing was copied or the copy is already cleared. While a clearing is
    // pending the clipboard is not compared first.
    if (latestCopy_.isEmpty() || (pending_ == Pending::none && !holdsLatestCopy()))
        return;
    clearTimer_.reset();
    attemptClear();
}

// Whatever the clipboard holds by then is emptied: a later copy elsewhere may still be the
// mnemonic pasted on.
void SecretClipboard::clearScheduled(int copyGeneration) {
    if (copyGeneration != generation_)
        return;
    attemptClear();
}

void SecretClipboard::windowActivated() {
    if (pending_ != Pending::untilFocus)
        return;
    attemptClear();
    if (pending_ == Pending::none)
        pending_ = Pending::untilInput;
}

void SecretClipboard::userInput() {
    if (pending_ != Pending::untilInput)
        return;
    attemptClear();
}

void SecretClipboard::attemptClear() {
    const bool accepted = clipboard().acceptsWritesNow();
    clipboard().writeText(QString());
    // Success needs both signs: writes were accepted and the clipboard no longer matches.
    // Otherwise the digest stays, so that a later attempt can still recognise the copy.
    if (accepted && !holdsLatestCopy()) {
        latestCopy_.clear();
        pending_ = Pending::none;
    } else {
        pending_ = Pending::untilFocus;
    }
}

bool SecretClipboard::holdsLatestCopy() const {
    QString current = clipboard().readText();
    // The digest is computed before this wipes the text at the end of the scope.
    const WipeOnExit<QString> wipeCurrent(current);
    return fingerprint(current) == latestCopy_;
}

bool SecretClipboard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress)
        userInput();
    return QObject::eventFilter(watched, event);
}

QByteArray SecretClipboard::fingerprint(const QString& text) const {
    const SecretBytes utf8 = SecretBytes::utf8(text);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The salt is drawn once per object, so digests can be compared only within one instance.
    hash.addData(salt_);
    hash.addData(utf8.view());
    return hash.result();
}

Clipboard& SecretClipboard::clipboard() {
    return services().get<Clipboard>();
}

SecretClipboard& secretClipboard() {
    // The pointer turns null when the application object deletes the holder, so it never dangles.
    static QPointer<SecretClipboard> holder;
    if (!holder) {
        QCoreApplication* application = QCoreApplication::instance();
        holder = new SecretClipboard(application);
        if (application) {
            QObject::connect(application, &QCoreApplication::aboutToQuit, holder.data(),
                             &SecretClipboard::clearIfStillOurs);
            application->installEventFilter(holder.data());
        }
        if (auto* gui = qobject_cast<QGuiApplication*>(application))
            QObject::connect(gui, &QGuiApplication::applicationStateChanged, holder.data(),
                             [](Qt::ApplicationState state) {
                                 if (state == Qt::ApplicationActive)
                                     holder->windowActivated();
                             });
        QObject::connect(&lockedNotifier(), &ObservableBool::changed, holder.data(),
                         [](bool locked) {
                             if (locked)
                                 holder->clearIfStillOurs();
                         });
    }
    return *holder;
}

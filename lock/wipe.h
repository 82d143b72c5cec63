#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <string.h>

// Overwrites our copy of a secret before letting it go (explicit_bzero: a store the compiler
// may not drop as dead). A copy still shared with another owner is detached first, so only our
// own bytes are touched; that owner wipes its own.
inline void wipe(QString& secret) {
    if (!secret.isEmpty())
        explicit_bzero(secret.data(), static_cast<size_t>(secret.size()) * sizeof(QChar));
    secret.clear();
}

// A copy of `secret` with a buffer of its own, for an owner that wipes it (a worker): wipe() on
// a copy still shared with, say, a text field would overwrite a fresh copy and leave the shared
// buffer to whoever frees it last.
inline QString unsharedCopy(QStringView secret) {
    return QString(secret.data(), secret.size());
}

// Overwrites the buffer that `secret` shares with its other holders, in place, without
// detaching: what a text field does with its own text when it is emptied, once nobody reads it.
inline void wipeShared(const QString& secret) {
    if (!secret.isEmpty())
        explicit_bzero(const_cast<QChar*>(secret.constData()),
                       static_cast<size_t>(secret.size()) * sizeof(QChar));
}

inline void wipe(QByteArray& secret) {
    if (!secret.isEmpty())
        explicit_bzero(secret.data(), static_cast<size_t>(secret.size()));
    secret.clear();
}

inline void wipe(QStringList& secrets) {
    for (QString& secret : secrets)
        wipe(secret);
    secrets.clear();
}

// Wipes the given secret when the scope ends, also when it ends by an exception.
template <class Secret> class WipeOnExit {
public:
    explicit WipeOnExit(Secret& secret)
        : secret_(secret) {}
    ~WipeOnExit() { wipe(secret_); }
    WipeOnExit(const WipeOnExit&) = delete;
    WipeOnExit& operator=(const WipeOnExit&) = delete;

private:
    Secret& secret_;
};

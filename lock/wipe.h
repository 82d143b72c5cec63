#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string.h>

// Overwrites our copy of a secret before letting it go (explicit_bzero: a store the compiler
// may not drop as dead). A copy still shared with another owner is detached first, so only our
// own bytes are touched; that owner wipes its own.
inline void wipe(QString& secret) {
    if (!secret.isEmpty())
        explicit_bzero(secret.data(), static_cast<size_t>(secret.size()) * sizeof(QChar));
    secret.clear();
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

#pragma once

#include "platform/secure_store.h"

#include <functional>

using SecretService = struct _SecretService;
using GList = struct _GList;

// The secure store on the freedesktop Secret Service (GNOME Keyring, KWallet) through libsecret.
// Every item carries our schema with the attributes "service" (fixed) and "key"; items go to
// the default collection. Any failure of the service throws StoreError; nothing falls back to a
// file. A locked collection or item is a failure too, never an absent value: each operation asks
// once to unlock what it needs and throws the translated "keyring_locked" text if it stays
// locked.
class LibsecretSecureStore : public SecureStore {
public:
    static constexpr const char* defaultService = "app.quillmark";

    // Asks the Secret Service to unlock `objects` (SecretCollection or SecretItem); true when all
    // of them are unlocked afterwards. Blocks until the user answers the keyring's own prompt.
    using UnlockStep = std::function<bool(SecretService* service, GList* objects)>;
    static bool promptToUnlock(SecretService* service, GList* objects);

    // `service` separates one store's items from another's; the application uses the default.
    explicit LibsecretSecureStore(const QString& service = QString::fromLatin1(defaultService),
                                  UnlockStep unlock = promptToUnlock);

    std::optional<QString> read(const QString& key) override;
    void write(const QString& key, const QString& value) override;
    void remove(const QString& key) override;
    QMap<QString, QString> readAll() override;

private:
    QByteArray service_;
    UnlockStep unlock_;
};

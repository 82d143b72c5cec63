#pragma once

#include "platform/secure_store.h"

// The secure store on the freedesktop Secret Service (GNOME Keyring, KWallet) through libsecret.
// Every item carries our schema with the attributes "service" (fixed) and "key"; items go to
// the default collection. Any failure of the service throws StoreError; nothing falls back to a
// file.
class LibsecretSecureStore : public SecureStore {
public:
    static constexpr const char* defaultService = "app.quillmark";
    // `service` separates one store's items from another's; the application uses the default.
    explicit LibsecretSecureStore(const QString& service = QString::fromLatin1(defaultService));

    std::optional<QString> read(const QString& key) override;
    void write(const QString& key, const QString& value) override;
    void remove(const QString& key) override;
    QMap<QString, QString> readAll() override;

private:
    QByteArray service_;
};

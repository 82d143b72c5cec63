#pragma once

#include "platform/private_module.h"
#include "platform/secure_store.h"

#include <memory>

// The libsecret store, loaded from its module on first use: libsecret, GIO and their
// dependencies stay out of the start-up, whose first screen needs no keyring. When the module
// cannot be loaded, every operation throws StoreError, as an unreachable keyring does.
class ModuleSecureStore : public SecureStore {
public:
    static constexpr const char* moduleFileName = "libquillmark_secret_store.so";
    static constexpr const char* factoryName = "quillmark_make_secure_store";

    explicit ModuleSecureStore(const QString& modulePath = privateModulePath(moduleFileName));

    std::optional<QString> read(const QString& key) override;
    void write(const QString& key, const QString& value) override;
    void remove(const QString& key) override;
    QMap<QString, QString> readAll() override;

private:
    SecureStore& store();

    PrivateModule module_;
    std::once_flag once_;
    std::unique_ptr<SecureStore> store_;
};

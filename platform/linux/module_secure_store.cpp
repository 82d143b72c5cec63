/*
 * Forwards each store operation to a SecureStore built by a factory function that is looked up in
 * a loadable module on first use.
 */
#include "platform/linux/module_secure_store.h"

#include "i18n/translate.h"

ModuleSecureStore::ModuleSecureStore(const QString& modulePath)
    : module_(modulePath, factoryName) {}

SecureStore& ModuleSecureStore::store() {
    // Concurrent first callers wait here for one attempt. A missing factory leaves store_ null and
    // still counts as done, so later calls throw without trying again.
    std::call_once(once_, [this] {
        if (const auto make = module_.factory<SecureStore* (*)()>())
            store_.reset(make());
    });
    if (!store_)
        throw StoreError(translate(QStringLiteral("keyring_module_missing")).toStdString());
    return *store_;
}

std::optional<QString> ModuleSecureStore::read(const QString& key) {
    return store().read(key);
}

void ModuleSecureStore::write(const QString& key, const QString& value) {
    store().write(key, value);
}

void ModuleSecureStore::remove(const QString& key) {
    store().remove(key);
}

QMap<QString, QString> ModuleSecureStore::readAll() {
    return store().readAll();
}

/*
 * Resolves the factory function by name in the module at the given path and returns the table of
 * primitives that it hands out.
 */
#include "vault/crypto_module.h"

#include <stdexcept>

CryptoModule::CryptoModule(const QString& modulePath)
    : module_(modulePath, factoryName) {}

const CryptoModule::Functions& CryptoModule::functions() {
    const auto factory = module_.factory<const Functions* (*)()>();
    if (!factory)
        throw std::runtime_error("The cryptography module cannot be loaded: " +
                                 module_.failure().toStdString());
    return *factory();
}

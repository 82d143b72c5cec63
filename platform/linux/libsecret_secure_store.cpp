#include "platform/linux/libsecret_secure_store.h"

#include <libsecret/secret.h>

#include <memory>

namespace {

const SecretSchema* schema() {
    static const SecretSchema* const storeSchema = secret_schema_new(
        "app.quillmark.SecureStore", SECRET_SCHEMA_NONE, "service", SECRET_SCHEMA_ATTRIBUTE_STRING,
        "key", SECRET_SCHEMA_ATTRIBUTE_STRING, nullptr);
    return storeSchema;
}

// Turns a failed call into the error the callers show; the GError never holds a stored value.
void throwIfFailed(GError* error, const char* action) {
    if (!error)
        return;
    std::string message = std::string("The system keyring could not ") + action + ": " +
                          error->message +
                          " (is a Secret Service such as GNOME Keyring running and unlocked?)";
    g_error_free(error);
    throw StoreError(message);
}

// A secret handed to us by libsecret: wiped and freed however we leave.
using SecretText = std::unique_ptr<gchar, decltype(&secret_password_free)>;

struct SecretValueUnref {
    void operator()(SecretValue* value) const { secret_value_unref(value); }
};
struct HashTableUnref {
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};

} // namespace

LibsecretSecureStore::LibsecretSecureStore(const QString& service)
    : service_(service.toUtf8()) {}

std::optional<QString> LibsecretSecureStore::read(const QString& key) {
    GError* error = nullptr;
    SecretText secret(secret_password_lookup_sync(schema(), nullptr, &error, "service",
                                                  service_.constData(), "key",
                                                  key.toUtf8().constData(), nullptr),
                      &secret_password_free);
    throwIfFailed(error, "be read");
    if (!secret)
        return std::nullopt;
    return QString::fromUtf8(secret.get());
}

void LibsecretSecureStore::write(const QString& key, const QString& value) {
    const QByteArray keyBytes = key.toUtf8();
    const QByteArray label = "Quillmark: " + keyBytes;
    QByteArray secret = value.toUtf8();
    GError* error = nullptr;
    secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.constData(),
                               secret.constData(), nullptr, &error, "service", service_.constData(),
                               "key", keyBytes.constData(), nullptr);
    secret_password_wipe(secret.data());
    throwIfFailed(error, "save a value");
}

void LibsecretSecureStore::remove(const QString& key) {
    GError* error = nullptr;
    // False without an error only means there was nothing to delete.
    secret_password_clear_sync(schema(), nullptr, &error, "service", service_.constData(), "key",
                               key.toUtf8().constData(), nullptr);
    throwIfFailed(error, "delete a value");
}

QMap<QString, QString> LibsecretSecureStore::readAll() {
    GError* error = nullptr;
    const auto flags = static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK |
                                                      SECRET_SEARCH_LOAD_SECRETS);
    GList* items = secret_password_search_sync(schema(), flags, nullptr, &error, "service",
                                               service_.constData(), nullptr);
    throwIfFailed(error, "be read");
    QMap<QString, QString> values;
    for (GList* it = items; it && !error; it = it->next) {
        auto* item = static_cast<SecretRetrievable*>(it->data);
        std::unique_ptr<GHashTable, HashTableUnref> attributes(
            secret_retrievable_get_attributes(item));
        std::unique_ptr<SecretValue, SecretValueUnref> secret(
            secret_retrievable_retrieve_secret_sync(item, nullptr, &error));
        const auto* key = static_cast<const gchar*>(g_hash_table_lookup(attributes.get(), "key"));
        const gchar* text = secret ? secret_value_get_text(secret.get()) : nullptr;
        if (key && text)
            values.insert(QString::fromUtf8(key), QString::fromUtf8(text));
    }
    g_list_free_full(items, g_object_unref);
    throwIfFailed(error, "be read");
    return values;
}

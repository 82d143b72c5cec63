/*
 * Keeps string values as items in the desktop keyring, each found by a service name and a key.
 * Every operation opens its own connection and has locked objects unlocked before it touches a
 * value. Reading, listing and removing share one path that searches, unlocks, searches again if
 * anything was locked, and loads the secrets; writing unlocks just the default collection and then
 * stores by attributes. Failed calls report through a GError that becomes a StoreError, and smart
 * pointers release the GLib objects while that exception unwinds.
 */
#include "platform/linux/libsecret_secure_store.h"

#include "i18n/translate.h"

#include <libsecret/secret.h>

#include <memory>

namespace {

const SecretSchema* schema() {
    // Built on the first call and kept for the life of the process. The schema name takes part in
    // every match because SECRET_SCHEMA_DONT_MATCH_NAME is not set, so changing it would hide
    // items already stored.
    static const SecretSchema* const storeSchema = secret_schema_new(
        "app.quillmark.SecureStore", SECRET_SCHEMA_NONE, "service", SECRET_SCHEMA_ATTRIBUTE_STRING,
        "key", SECRET_SCHEMA_ATTRIBUTE_STRING, nullptr);
    return storeSchema;
}

// Turns a failed call into the error the callers show; the GError never holds a stored value.
void throwIfFailed(GError* error, const char* action) {
    if (!error)
        return;
    // The text is copied before g_error_free, since error->message dies with the error. `action`
    // completes the sentence: "be read" gives "The system keyring could not be read: ...".
    std::string message = std::string("The system keyring could not ") + action + ": " +
                          error->message +
                          " (is a Secret Service such as GNOME Keyring running and unlocked?)";
    g_error_free(error);
    throw StoreError(message);
}

struct ObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <class T> using Object = std::unique_ptr<T, ObjectUnref>;

struct ObjectListFree {
    void operator()(GList* list) const { g_list_free_full(list, g_object_unref); }
};
using ObjectList = std::unique_ptr<GList, ObjectListFree>;

// Only the list cells are ours; the objects belong to another list.
struct ListFree {
    void operator()(GList* list) const { g_list_free(list); }
};
using BorrowedList = std::unique_ptr<GList, ListFree>;

struct SecretValueUnref {
    void operator()(SecretValue* value) const { secret_value_unref(value); }
};
struct HashTableUnref {
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};

Object<SecretService> connectToService() {
    GError* error = nullptr;
    Object<SecretService> service(
        secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error));
    throwIfFailed(error, "be reached");
    return service;
}

// Null when the service has no default collection yet (storing creates it).
Object<SecretCollection> defaultCollection(SecretService* service) {
    GError* error = nullptr;
    Object<SecretCollection> collection(secret_collection_for_alias_sync(
        service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error));
    throwIfFailed(error, "be opened");
    return collection;
}

bool isLocked(gpointer object) {
    // A run-time type check tells the two kinds apart, so one list may mix them. Whatever is not a
    // collection is taken to be an item.
    if (SECRET_IS_COLLECTION(object))
        return secret_collection_get_locked(SECRET_COLLECTION(object));
    return secret_item_get_locked(SECRET_ITEM(object));
}

// A locked collection hides its secrets: libsecret's simple lookup then answers "nothing",
// which would read as an absent PIN or a fresh attempt count. So whatever is locked is
// unlocked first, with one prompt, and stays an error if the user does not unlock it. Returns
// whether anything had to be unlocked.
bool requireUnlocked(const LibsecretSecureStore::UnlockStep& unlock, SecretService* service,
                     GList* objects) {
    // g_list_append returns the head of the list, which changes when the first cell is added, so
    // ownership is released to it and the result taken back. With an unlocked collection and three
    // items of which one is locked, the list ends up with that one item.
    BorrowedList locked;
    for (GList* it = objects; it; it = it->next)
        if (isLocked(it->data))
            locked.reset(g_list_append(locked.release(), it->data));
    // An empty GList is a null pointer, so with nothing locked the unlock step is not called and
    // no prompt appears.
    if (locked && !unlock(service, locked.get()))
        throw StoreError(translate(QStringLiteral("keyring_locked")).toStdString());
    return locked != nullptr;
}

// The table borrows its strings: g_hash_table_new sets no free functions, so `service` and `key`
// must outlive it. A null `key` leaves that attribute out, and the search then matches every item
// of the service.
GHashTable* attributesOf(const QByteArray& service, const QByteArray* key) {
    GHashTable* attributes = g_hash_table_new(g_str_hash, g_str_equal);
    g_hash_table_insert(attributes, const_cast<char*>("service"),
                        const_cast<char*>(service.constData()));
    if (key)
        g_hash_table_insert(attributes, const_cast<char*>("key"),
                            const_cast<char*>(key->constData()));
    return attributes;
}

// Our items (all of them, or those of one key) with their secrets loaded, the default
// collection and every item unlocked first.
ObjectList searchItems(SecretService* service, const QByteArray& serviceName,
                       const QByteArray* key) {
    GError* error = nullptr;
    std::unique_ptr<GHashTable, HashTableUnref> attributes(attributesOf(serviceName, key));
    // SECRET_SEARCH_ALL returns all matches instead of just the first. The flags for unlocking and
    // loading are left out because unlockedItems does both itself, through the caller's unlock
    // step.
    ObjectList items(secret_service_search_sync(service, schema(), attributes.get(),
                                                SECRET_SEARCH_ALL, nullptr, &error));
    throwIfFailed(error, "be read");
    return items;
}

ObjectList unlockedItems(const LibsecretSecureStore::UnlockStep& unlock, SecretService* service,
                         const QByteArray& serviceName, const QByteArray* key) {
    ObjectList items = searchItems(service, serviceName, key);
    const Object<SecretCollection> collection = defaultCollection(service);
    // A shallow copy, so the collection can be put in front without changing `items`. It owns its
    // cells but holds no references: once the second search replaces `items`, its item pointers
    // may dangle, so it must not be read after that.
    BorrowedList objects(g_list_copy(items.get()));
    if (collection)
        objects.reset(g_list_prepend(objects.release(), collection.get()));
    // Items found while locked may keep a stale "locked" state after the unlock, and libsecret
    // then loads no secret for them; a fresh search sees them as they are now.
    if (requireUnlocked(unlock, service, objects.get()))
        items = searchItems(service, serviceName, key);
    GError* error = nullptr;
    // A null list means that nothing matched; it is returned as it is, without a load.
    if (items) {
        secret_item_load_secrets_sync(items.get(), nullptr, &error);
        throwIfFailed(error, "be read");
    }
    return items;
}

} // namespace

bool LibsecretSecureStore::promptToUnlock(SecretService* service, GList* objects) {
    GError* error = nullptr;
    GList* unlocked = nullptr;
    // A dismissed prompt shows as a lower count, not as an error: two objects with one unlocked
    // give 1 against 2, hence false. The returned list is freed before throwIfFailed, which may
    // leave the function.
    const int count = secret_service_unlock_sync(service, objects, nullptr, &unlocked, &error);
    g_list_free_full(unlocked, g_object_unref);
    throwIfFailed(error, "be unlocked");
    return count == static_cast<int>(g_list_length(objects));
}

LibsecretSecureStore::LibsecretSecureStore(const QString& service, UnlockStep unlock)
    : service_(service.toUtf8())
    , unlock_(std::move(unlock)) {}

std::optional<QString> LibsecretSecureStore::read(const QString& key) {
    const Object<SecretService> service = connectToService();
    const QByteArray keyBytes = key.toUtf8();
    const ObjectList items = unlockedItems(unlock_, service.get(), service_, &keyBytes);
    // No match is the one case reported as an absent value; locked or failing keyrings have thrown
    // by now.
    if (!items)
        return std::nullopt;
    std::unique_ptr<SecretValue, SecretValueUnref> secret(
        secret_item_get_secret(SECRET_ITEM(items->data)));
    // The text belongs to `secret` and is copied into the result while that lives. It is null when
    // no secret was loaded or its content type is not plain text, and both throw so that neither
    // passes for an absent key.
    const gchar* text = secret ? secret_value_get_text(secret.get()) : nullptr;
    if (!text)
        throw StoreError("The system keyring gave a value that is not text.");
    return QString::fromUtf8(text);
}

void LibsecretSecureStore::write(const QString& key, const QString& value) {
    const Object<SecretService> service = connectToService();
    if (const Object<SecretCollection> collection = defaultCollection(service.get())) {
        // A single cell on the stack is enough, because requireUnlocked just walks this list and
        // builds its own for the unlock step.
        GList only{collection.get(), nullptr, nullptr};
        requireUnlocked(unlock_, service.get(), &only);
    }
    const QByteArray keyBytes = key.toUtf8();
    const QByteArray label = "Quillmark: " + keyBytes;
    QByteArray secret = value.toUtf8();
    GError* error = nullptr;
    // The attributes follow as name and value pairs closed by nullptr. An item that already has
    // the same service and key is updated, not duplicated.
    secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.constData(),
                               secret.constData(), nullptr, &error, "service", service_.constData(),
                               "key", keyBytes.constData(), nullptr);
    // Wiped before the error check, so this UTF-8 copy is cleared whether or not the store call
    // failed.
    secret_password_wipe(secret.data());
    throwIfFailed(error, "save a value");
}

void LibsecretSecureStore::remove(const QString& key) {
    const Object<SecretService> service = connectToService();
    const QByteArray keyBytes = key.toUtf8();
    const ObjectList items = unlockedItems(unlock_, service.get(), service_, &keyBytes);
    // One key can match several items, for instance in different collections, so each is deleted.
    // No match does nothing; the first failure throws and leaves the rest in place.
    for (GList* it = items.get(); it; it = it->next) {
        GError* error = nullptr;
        secret_item_delete_sync(SECRET_ITEM(it->data), nullptr, &error);
        throwIfFailed(error, "delete a value");
    }
}

QMap<QString, QString> LibsecretSecureStore::readAll() {
    const Object<SecretService> service = connectToService();
    const ObjectList items = unlockedItems(unlock_, service.get(), service_, nullptr);
    QMap<QString, QString> values;
    for (GList* it = items.get(); it; it = it->next) {
        auto* item = SECRET_ITEM(it->data);
        std::unique_ptr<GHashTable, HashTableUnref> attributes(secret_item_get_attributes(item));
        std::unique_ptr<SecretValue, SecretValueUnref> secret(secret_item_get_secret(item));
        const auto* key = static_cast<const gchar*>(g_hash_table_lookup(attributes.get(), "key"));
        const gchar* text = secret ? secret_value_get_text(secret.get()) : nullptr;
        // Items without a key or a text value are skipped here, whereas read() throws for a value
        // that is not text. If two items share a key, the later one in the list wins, as insert
        // replaces.
        if (key && text)
            values.insert(QString::fromUtf8(key), QString::fromUtf8(text));
    }
    return values;
}

/*
 * Tests the secret store against a running keyring: round trips, items of other owners, a locked
 * keyring, a missing module and a session bus that cannot be reached. Each fixture test gets a
 * service name of its own and removes its entries at the end. For the failure cases, lists of
 * operations run through storeErrorOf, which turns the thrown error into text to compare. The
 * locked tests write through the plain store first, then use a second store on the same service
 * whose unlock step is controlled and counted by the test.
 */
#include "platform/linux/libsecret_secure_store.h"
#include "platform/linux/module_secure_store.h"

#include "i18n/translate.h"
#include "tests/support/test_keyring.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include <libsecret/secret.h>

#include <gtest/gtest.h>

#include <functional>

// These tests talk to the real Secret Service of the private D-Bus session that the test run
// starts (scripts/with_test_keyring.sh).
namespace {

// An item that is not ours: written directly through libsecret, removed again at the end.
class ForeignItem {
public:
    ForeignItem(const char* schemaName, const QByteArray& service, const char* key)
        : schema_(secret_schema_new(schemaName, SECRET_SCHEMA_NONE, "service",
                                    SECRET_SCHEMA_ATTRIBUTE_STRING, "key",
                                    SECRET_SCHEMA_ATTRIBUTE_STRING, nullptr))
        , service_(service)
        , key_(key) {
        GError* error = nullptr;
        secret_password_store_sync(schema_, SECRET_COLLECTION_DEFAULT, "test", "foreign", nullptr,
                                   &error, "service", service_.constData(), "key", key_, nullptr);
        EXPECT_EQ(error, nullptr) << (error ? error->message : "");
        if (error)
            g_error_free(error);
    }
    ~ForeignItem() {
        secret_password_clear_sync(schema_, nullptr, nullptr, "service", service_.constData(),
                                   "key", key_, nullptr);
        secret_schema_unref(schema_);
    }

private:
    SecretSchema* schema_;
    QByteArray service_;
    // Keeps the pointer and not a copy, so the key text must outlive the item; string literals do.
    const char* key_;
};

class SecureStoreTest : public ::testing::Test {
protected:
    // A service of its own per test, so that nothing one test leaves shows up in another.
    const QString service = QStringLiteral("quillmark.test.") + QUuid::createUuid().toString();
    // Built from service, so it must be declared after it: members are initialised in order of
    // declaration.
    LibsecretSecureStore store{service};

    void TearDown() override {
        for (const QString& key : store.readAll().keys())
            store.remove(key);
    }
};

TEST_F(SecureStoreTest, WriteReadOverwriteAndDelete) {
    const QString key = QStringLiteral("pin_failed_attempts");
    EXPECT_FALSE(store.read(key).has_value());
    store.write(key, QStringLiteral("3"));
    EXPECT_EQ(store.read(key), QStringLiteral("3"));
    store.write(key, QStringLiteral("4"));
    EXPECT_EQ(store.read(key), QStringLiteral("4"));
    EXPECT_EQ(store.readAll().size(), 1);
    store.remove(key);
    EXPECT_FALSE(store.read(key).has_value());
    // The key is already gone here: removing an absent key is not an error.
    EXPECT_NO_THROW(store.remove(key));
}

TEST_F(SecureStoreTest, ValuesComeBackExactly) {
    const QString values[] = {
        QString(),
        QStringLiteral("1700000000000"),
        QStringLiteral("sel$é ü ñ 日本語 🔑"),
        QStringLiteral("line one\nline two\t\"quoted\""),
        QString(5000, u'x'),
    };
    // Each value overwrites the one before it under the same key. An empty value must still read
    // back as present, since an optional without a value would not equal it.
    for (const QString& value : values) {
        store.write(QStringLiteral("value"), value);
        EXPECT_EQ(store.read(QStringLiteral("value")), value) << value.left(40).toStdString();
    }
}

TEST_F(SecureStoreTest, ReadAllReturnsExactlyOurServiceItems) {
    store.write(QStringLiteral("app_lock_pin_hash"), QStringLiteral("hash€"));
    store.write(QStringLiteral("bf_attempts_é1"), QStringLiteral("2"));
    const ForeignItem otherService("app.quillmark.SecureStore", "another.service", "stranger");
    // This item has our service attribute and differs in its schema name, so matching on the
    // service alone would let it into the result.
    const ForeignItem otherSchema("org.example.Other", service.toUtf8(), "intruder");

    const QMap<QString, QString> expected{
        {QStringLiteral("app_lock_pin_hash"), QStringLiteral("hash€")},
        {QStringLiteral("bf_attempts_é1"), QStringLiteral("2")}};
    EXPECT_EQ(store.readAll(), expected);
}

// The message of the StoreError that `operation` throws, or a note that it threw none.
std::string storeErrorOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const StoreError& error) {
        return error.what();
    }
    // An operation that does not throw returns this text, which then shows up in the failed
    // comparison.
    return "no StoreError";
}

// The default collection locked over D-Bus: libsecret's lookup answers "nothing" for a locked
// item, which must never pass for an absent value.
class LockedKeyringTest : public SecureStoreTest {
protected:
    int unlockAsked = 0;
    bool unlockSucceeds = false;
    // The user's answer to the keyring prompt, without a window.
    LibsecretSecureStore::UnlockStep answer = [this](SecretService*, GList*) {
        ++unlockAsked;
        // With unlockSucceeds false the keyring is left locked. Otherwise it is really unlocked,
        // and an empty error text counts as success.
        return unlockSucceeds && testKeyring::unlockDefaultCollection().isEmpty();
    };
    LibsecretSecureStore lockedView{service, answer};
};

TEST_F(LockedKeyringTest, EveryOperationAsksOnceThenFailsWithTheLockedMessage) {
    const QString key = QStringLiteral("app_lock_pin_hash");
    store.write(key, QStringLiteral("kept"));
    const std::function<void()> operations[] = {
        [&] { lockedView.read(key); },
        [&] { lockedView.read(QStringLiteral("never_written")); },
        [&] { lockedView.write(key, QStringLiteral("replaced")); },
        [&] { lockedView.remove(key); },
        [&] { lockedView.readAll(); },
    };
    {
        const LockedKeyring locked;
        ASSERT_EQ(locked.error(), QString());
        for (const auto& operation : operations) {
            // Reset for each operation, so that the count of 1 below rules out both a failure
            // without a prompt and a second prompt.
            unlockAsked = 0;
            EXPECT_EQ(storeErrorOf(operation),
                      translate(QStringLiteral("keyring_locked")).toStdString());
            EXPECT_EQ(unlockAsked, 1);
        }
    }
    // Outside the block, where the keyring is open again: neither the refused write nor the
    // refused remove touched the value.
    EXPECT_EQ(store.read(key), QStringLiteral("kept"));
}

TEST_F(LockedKeyringTest, AnAnsweredPromptLetsTheOperationGoOn) {
    const QString key = QStringLiteral("pin_failed_attempts");
    store.write(key, QStringLiteral("3"));
    const LockedKeyring locked;
    ASSERT_EQ(locked.error(), QString());
    unlockSucceeds = true;
    EXPECT_EQ(lockedView.read(key), QStringLiteral("3"));
    EXPECT_EQ(unlockAsked, 1);
    EXPECT_FALSE(testKeyring::defaultCollectionLocked());
}

// Without its module the store cannot reach the keyring: the user is told so in their language.
TEST(ModuleSecureStoreTest, AMissingModuleFailsEveryOperationWithTheTranslatedMessage) {
    // Building the store must not throw, even with no module at that path; the error belongs to
    // each operation.
    ModuleSecureStore store(QStringLiteral("/nonexistent/libquillmark_secret_store.so"));
    const std::function<void()> operations[] = {
        [&] { store.read(QStringLiteral("k")); },
        [&] { store.write(QStringLiteral("k"), QStringLiteral("v")); },
        [&] { store.remove(QStringLiteral("k")); },
        [&] { store.readAll(); },
    };
    for (const auto& operation : operations)
        EXPECT_EQ(storeErrorOf(operation),
                  translate(QStringLiteral("keyring_module_missing")).toStdString());
}

const char* const noServiceChild = "QUILLMARK_TEST_NO_SECRET_SERVICE";

// libsecret keeps its bus connection for the life of the process, so the unreachable service is
// checked in a child run of this same test program whose session bus address leads nowhere.
TEST(SecureStoreWithoutService, EveryOperationFailsWithAClearError) {
    // The test plays two parts: with the variable set it is the child and checks the errors;
    // without it, it starts the child.
    if (qEnvironmentVariableIsSet(noServiceChild)) {
        LibsecretSecureStore store;
        const QString secret = QStringLiteral("never-in-a-message");
        const std::function<void()> operations[] = {
            [&] { store.read(QStringLiteral("k")); },
            [&] { store.write(QStringLiteral("k"), secret); },
            [&] { store.remove(QStringLiteral("k")); },
            [&] { store.readAll(); },
        };
        for (const auto& operation : operations) {
            const std::string message = storeErrorOf(operation);
            // A missing throw fails here too, since the note that storeErrorOf returns then does
            // not contain the words looked for.
            EXPECT_NE(message.find("keyring could not"), std::string::npos) << message;
            EXPECT_EQ(message.find(secret.toStdString()), std::string::npos) << message;
        }
        // Ends the child's part here; going on would start another child, and so on.
        return;
    }
    QTemporaryDir dir;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(noServiceChild), QStringLiteral("1"));
    // The folder is new and empty, so no socket exists at the path no-bus.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") + dir.filePath(QStringLiteral("no-bus")));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // /proc/self/exe is the running test program itself, and the filter limits the child to this
    // one test.
    child.start(QStringLiteral("/proc/self/exe"),
                {QStringLiteral("--gtest_filter=SecureStoreWithoutService.*")});
    ASSERT_TRUE(child.waitForFinished());
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // The exit code alone is not enough: a filter that matches no test also ends with 0.
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

} // namespace

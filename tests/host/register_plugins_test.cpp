/*
 * Checks the services a program start relies on: registration into an empty registry is compared
 * with a fixed ordered list, and the secure store makes a full round trip through a real keyring.
 * The second test therefore needs a session with a working keyring.
 */
#include "host/main_window.h"
#include "host/register_plugins.h"
#include "platform/linux/module_secure_store.h"
#include "platform/secure_store.h"
#include "platform/service_registry.h"

#include <QApplication>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

TEST(RegisterPluginsTest, RegistersEveryServiceInTheDocumentedOrder) {
    int argc = 1;
    char name[] = "host_tests";
    char* argv[] = {name, nullptr};
    // QApplication must exist before any widget is created, and it keeps a reference to argc, so
    // these locals are declared first and outlive it.
    QApplication application(argc, argv);
    MainWindow window;
    ServiceRegistry registry;

    registerPlugins(registry, window);

    const QStringList expected{
        QStringLiteral("connectivity_monitor"), QStringLiteral("file_drop"),
        QStringLiteral("file_picker"),          QStringLiteral("folder_picker"),
        QStringLiteral("secure_store"),         QStringLiteral("biometric_auth"),
        QStringLiteral("barcode_scanner"),      QStringLiteral("package_info"),
        QStringLiteral("screen_info"),          QStringLiteral("share_sheet"),
        QStringLiteral("preference_store"),     QStringLiteral("url_opener"),
        QStringLiteral("window_manager"),       QStringLiteral("clipboard"),
        QStringLiteral("folder_opener"),        QStringLiteral("sleep_monitor"),
        QStringLiteral("session_lock_monitor"), QStringLiteral("desktop_appearance"),
    };
    // Comparing whole lists makes a missing, extra or swapped service fail alike; a new service
    // has to be added at its exact position.
    EXPECT_EQ(registry.registrationOrder(), expected);
}

// The program links no libsecret: its store comes from the module beside the application
// library, on the session's real keyring.
TEST(ModuleSecureStoreTest, ReachesTheKeyringThroughTheModuleBesideTheAppLibrary) {
    ModuleSecureStore store;
    // The random suffix keeps the test from touching an entry already in the user's keyring.
    const QString key = QStringLiteral("module_test_") + QUuid::createUuid().toString();
    store.write(key, QStringLiteral("42"));
    EXPECT_EQ(store.read(key), QStringLiteral("42"));
    EXPECT_TRUE(store.readAll().contains(key));
    store.remove(key);
    EXPECT_FALSE(store.read(key).has_value());
}

} // namespace

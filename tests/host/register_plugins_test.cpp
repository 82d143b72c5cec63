#include "host/main_window.h"
#include "host/register_plugins.h"
#include "platform/service_registry.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

TEST(RegisterPluginsTest, RegistersEveryServiceInTheDocumentedOrder) {
    int argc = 1;
    char name[] = "host_tests";
    char* argv[] = {name, nullptr};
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
        QStringLiteral("folder_opener"),
    };
    EXPECT_EQ(registry.registrationOrder(), expected);
}

} // namespace

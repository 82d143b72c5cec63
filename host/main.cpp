#include "app/startup.h"
#include "host/main_window.h"
#include "host/register_plugins.h"
#include "platform/linux/fontconfig_warm_up.h"
#include "platform/linux/process_hardening.h"
#include "platform/linux/single_instance.h"
#include "platform/service_registry.h"
#include "ui/fonts.h"

#include <QApplication>

#include <future>

int main(int argc, char* argv[]) {
    disableCoreDumps();
    FontconfigWarmUp fontconfig;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quillmark"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quillmark"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLMARK_VERSION));
    // Wayland compositors match the window to its menu entry by this name.
    QApplication::setDesktopFileName(QStringLiteral("app.quillmark.Quillmark"));
    QApplication::setQuitOnLastWindowClosed(true);

    // One app per user: a second one would write the same packet folders at the same time. An
    // owner that does not answer leaves this launch unguarded, never without a window. The
    // session bus connects on a thread of its own while this one registers the bundled fonts:
    // two waits of 1 to 2 ms that need not follow one another.
    auto sessionBus = std::async(std::launch::async, [] { return QDBusConnection::sessionBus(); });
    fontconfig.finish();
    loadBundledFonts();
    SingleInstance instance(sessionBus.get(), SingleInstance::appServiceName());
    if (instance.claim() == SingleInstance::Claim::handedOver)
        return 0;

    int result = 0;
    {
        MainWindow window;
        QObject::connect(&instance, &SingleInstance::raiseRequested, &window,
                         &MainWindow::bringToFront);
        registerPlugins(services(), window);
        runStartup(window);
        result = QApplication::exec();
    }
    // Some services are Qt objects (socket notifiers, D-Bus proxies): they go after the window
    // that uses them and before the application object they need.
    services().clear();
    return result;
}

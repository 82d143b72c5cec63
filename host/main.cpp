#include "app/startup.h"
#include "host/main_window.h"
#include "host/register_plugins.h"
#include "platform/linux/process_hardening.h"
#include "platform/service_registry.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    disableCoreDumps();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quillmark"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quillmark"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLMARK_VERSION));
    // Wayland compositors match the window to its menu entry by this name.
    QApplication::setDesktopFileName(QStringLiteral("app.quillmark.Quillmark"));
    QApplication::setQuitOnLastWindowClosed(true);

    int result = 0;
    {
        MainWindow window;
        registerPlugins(services(), window);
        runStartup(window);
        result = QApplication::exec();
    }
    // Some services are Qt objects (socket notifiers, D-Bus proxies): they go after the window
    // that uses them and before the application object they need.
    services().clear();
    return result;
}

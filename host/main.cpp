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
    QApplication::setQuitOnLastWindowClosed(true);

    MainWindow window;
    registerPlugins(services(), window);
    runStartup(window);
    return QApplication::exec();
}

#include "app/startup.h"

#include "platform/service_registry.h"
#include "platform/window_manager.h"

#include <QColor>
#include <QMainWindow>
#include <QWidget>

namespace {
const QSize initialWindowSize(1300, 860);
const QSize minimumWindowSize(960, 680);
const QColor darkPageBackground(0x0B, 0x0B, 0x10);

void showWhenReady(WindowManager& window) {
    window.waitUntilReadyToShow([&window] {
        window.setTitleBarNormal();
        if (window.isFullScreen())
            window.leaveFullScreen();
        if (window.isMaximized())
            window.unmaximize();
        if (window.isMinimized())
            window.restore();
        window.setSize(initialWindowSize);
        window.center();
        window.setMinimumSize(minimumWindowSize);
        window.setBackgroundColor(darkPageBackground);
        window.setTitle(QStringLiteral("Quillmark"));
        window.restore();
        window.show();
        window.focus();
    });
}
} // namespace

void runStartup(QMainWindow& hostWindow) {
    auto& window = services().get<WindowManager>();
    window.ensureInitialized();
    showWhenReady(window);
    hostWindow.setCentralWidget(new QWidget(&hostWindow));
}

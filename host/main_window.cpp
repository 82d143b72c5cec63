#include "host/main_window.h"

// Size, position, title and showing are applied by the application through the window-manager
// service, so the window itself only forwards to its base.
MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent) {}

void MainWindow::bringToFront() {
    if (!isVisible())
        return;
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

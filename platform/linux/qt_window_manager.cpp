/*
 * Carries out window operations on one widget held through a guarded pointer. Once the widget is
 * destroyed the pointer reads null, so the guarded operations do nothing and the queries answer
 * false or an invalid size. State changes clear a single bit and keep the others.
 */
#include "platform/linux/qt_window_manager.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QTimer>

QtWindowManager::QtWindowManager(QWidget* window)
    : window_(window) {}

void QtWindowManager::ensureInitialized() {
    if (window_)
        window_->winId(); // creates the native window so that its state can be changed
}

// The zero timer fires from the event loop, never inside this call, so code after the call runs
// before `ready`. With the window as context, the callback is dropped if the window is destroyed
// first.
void QtWindowManager::waitUntilReadyToShow(std::function<void()> ready) {
    // The window can be shown once the event loop runs.
    QTimer::singleShot(0, window_, std::move(ready));
}

void QtWindowManager::setTitleBarNormal() {
    // Changing the flags of a visible window makes Qt hide it, so show() has to follow.
    if (window_)
        window_->setWindowFlags((window_->windowFlags() & ~Qt::FramelessWindowHint) | Qt::Window |
                                Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
}

bool QtWindowManager::isFullScreen() const {
    return window_ && window_->isFullScreen();
}
void QtWindowManager::leaveFullScreen() {
    // A window both maximized and full-screen stays maximized.
    if (window_)
        window_->setWindowState(window_->windowState() & ~Qt::WindowFullScreen);
}
bool QtWindowManager::isMaximized() const {
    return window_ && window_->isMaximized();
}
void QtWindowManager::unmaximize() {
    if (window_)
        window_->setWindowState(window_->windowState() & ~Qt::WindowMaximized);
}
bool QtWindowManager::isMinimized() const {
    return window_ && window_->isMinimized();
}
void QtWindowManager::restore() {
    if (window_)
        window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
}

void QtWindowManager::setSize(QSize size) {
    if (window_)
        window_->resize(size);
}
QSize QtWindowManager::size() const {
    // QSize() is -1 by -1, which isValid() tells apart from a real size.
    return window_ ? window_->size() : QSize();
}

void QtWindowManager::center() {
    if (!window_)
        return;
    QScreen* screen = window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame includes the title bar and borders, and move() places the frame's corner. An
    // 800x600 frame in a 1920x1040 area at 0,0 lands at 560,220.
    QRect frame = window_->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window_->move(frame.topLeft());
}

void QtWindowManager::setMinimumSize(QSize size) {
    if (window_)
        window_->setMinimumSize(size);
}

void QtWindowManager::setBackgroundColor(const QColor& color) {
    if (!window_)
        return;
    QPalette palette = window_->palette();
    palette.setColor(QPalette::Window, color);
    window_->setPalette(palette);
    window_->setAutoFillBackground(true);
}

void QtWindowManager::setTitle(const QString& title) {
    if (window_)
        window_->setWindowTitle(title);
}

void QtWindowManager::show() {
    if (!window_)
        return;
    // show() keeps the window state, so a minimized window would stay minimized without this.
    window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void QtWindowManager::focus() {
    // Sets focus within the window but does not activate it; show() asks for activation.
    if (window_)
        window_->setFocus(Qt::ActiveWindowFocusReason);
}

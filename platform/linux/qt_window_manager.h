/*
 * Declares a window manager that wraps one widget without owning it; calls are forwarded to that
 * widget as long as it exists.
 */
#pragma once

#include "platform/window_manager.h"

#include <QPointer>
#include <QWidget>

// The window operations applied to the host's main window.
class QtWindowManager : public WindowManager {
public:
    explicit QtWindowManager(QWidget* window);

    void ensureInitialized() override;
    void waitUntilReadyToShow(std::function<void()> ready) override;
    void setTitleBarNormal() override;

    bool isFullScreen() const override;
    void leaveFullScreen() override;
    bool isMaximized() const override;
    void unmaximize() override;
    bool isMinimized() const override;
    void restore() override;

    void setSize(QSize size) override;
    QSize size() const override;
    void center() override;
    void setMinimumSize(QSize size) override;
    void setBackgroundColor(const QColor& color) override;
    void setTitle(const QString& title) override;
    void show() override;
    void focus() override;

private:
    // Turns null by itself when the widget is deleted, so a manager that outlives its window finds
    // null instead of a dangling pointer.
    QPointer<QWidget> window_;
};

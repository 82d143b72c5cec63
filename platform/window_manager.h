#pragma once

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

// The operations on the main window that the start-up's ready-to-show sequence uses.
class WindowManager {
public:
    static constexpr const char* serviceName = "window_manager";
    virtual ~WindowManager() = default;

    virtual void ensureInitialized() = 0;
    // Calls `ready` once the window can be shown (at once if it already can).
    virtual void waitUntilReadyToShow(std::function<void()> ready) = 0;
    virtual void setTitleBarNormal() = 0;

    virtual bool isFullScreen() const = 0;
    virtual void leaveFullScreen() = 0;
    virtual bool isMaximized() const = 0;
    virtual void unmaximize() = 0;
    virtual bool isMinimized() const = 0;
    virtual void restore() = 0;

    virtual void setSize(QSize size) = 0;
    virtual QSize size() const = 0;
    virtual void center() = 0;
    virtual void setMinimumSize(QSize size) = 0;
    virtual void setBackgroundColor(const QColor& color) = 0;
    virtual void setTitle(const QString& title) = 0;
    virtual void show() = 0;
    virtual void focus() = 0;
};

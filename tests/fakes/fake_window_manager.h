/*
 * Stands in for the window service with plain fields and a log of calls. Tests set the state
 * fields beforehand; operations that change the state update them, so later queries agree with
 * what was done. Queries leave no entry in the log, which keeps comparisons to the operations
 * themselves.
 */
#pragma once

#include "platform/window_manager.h"

#include <QStringList>

// Records the window operations in order; the window starts in the state a test gives it.
class FakeWindowManager : public WindowManager {
public:
    bool fullScreen = false;
    bool maximized = false;
    bool minimized = false;
    QSize currentSize{800, 600};
    QStringList calls;

    void ensureInitialized() override { calls << QStringLiteral("ensureInitialized"); }
    void waitUntilReadyToShow(std::function<void()> ready) override {
        calls << QStringLiteral("waitUntilReadyToShow");
        // Runs before this method returns, so whatever the callback does to the window is logged
        // right after this entry.
        ready();
    }
    void setTitleBarNormal() override { calls << QStringLiteral("setTitleBarNormal"); }
    bool isFullScreen() const override { return fullScreen; }
    void leaveFullScreen() override {
        // Logged even when the window was not full screen, so a needless call shows up in the log.
        calls << QStringLiteral("leaveFullScreen");
        fullScreen = false;
    }
    bool isMaximized() const override { return maximized; }
    void unmaximize() override {
        calls << QStringLiteral("unmaximize");
        maximized = false;
    }
    bool isMinimized() const override { return minimized; }
    void restore() override {
        calls << QStringLiteral("restore");
        minimized = false;
    }
    void setSize(QSize size) override {
        // Sizes are part of the entry: 800 by 600 gives "setSize 800x600".
        calls << QStringLiteral("setSize %1x%2").arg(size.width()).arg(size.height());
        currentSize = size;
    }
    QSize size() const override { return currentSize; }
    void center() override { calls << QStringLiteral("center"); }
    void setMinimumSize(QSize size) override {
        // Only logged: currentSize stays as it is, even when smaller than the minimum.
        calls << QStringLiteral("setMinimumSize %1x%2").arg(size.width()).arg(size.height());
    }
    void setBackgroundColor(const QColor& color) override {
        calls << QStringLiteral("setBackgroundColor ") + color.name();
    }
    void setTitle(const QString& title) override { calls << QStringLiteral("setTitle ") + title; }
    void show() override { calls << QStringLiteral("show"); }
    void focus() override { calls << QStringLiteral("focus"); }
};

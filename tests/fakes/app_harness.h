#pragma once

#include "app/startup.h"
#include "lock/clock.h"
#include "platform/service_registry.h"
#include "tests/fakes/fake_window_manager.h"
#include "tests/fakes/manual_clock.h"
#include "tests/fakes/memory_preference_store.h"
#include "tests/fakes/memory_secure_store.h"
#include "tests/fakes/qstring_printer.h"
#include "ui/screen_task.h"

#include <QAbstractButton>
#include <QMainWindow>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>

// Runs the application the way the host does, on in-memory stores, a recording window service
// and a manual clock. restart() quits and starts again on the same stores and clock.
class AppHarness {
public:
    std::shared_ptr<MemoryPreferenceStore> prefs = std::make_shared<MemoryPreferenceStore>();
    std::shared_ptr<MemorySecureStore> secrets = std::make_shared<MemorySecureStore>();
    std::shared_ptr<FakeWindowManager> windowManager = std::make_shared<FakeWindowManager>();
    ManualClock clock;
    std::unique_ptr<QMainWindow> window;

    AppHarness() {
        services().clear();
        services().add<PreferenceStore>(prefs);
        services().add<WindowManager>(windowManager);
        services().add<SecureStore>(secrets);
        installAppClock(&clock);
    }
    ~AppHarness() {
        quit();
        installAppClock(nullptr);
        services().clear();
    }

    void start() {
        window = std::make_unique<QMainWindow>();
        runStartup(*window);
        window->resize(1300, 860);
        window->show();
        // What waits for the first frame (the hidden tabs, the legacy move, the PIN wipe) runs.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QCoreApplication::processEvents();
    }
    void quit() {
        window.reset();
        waitForScreenTasks();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void restart() {
        quit();
        start();
    }

    template <class Widget = QWidget> Widget* find(const QString& name) const {
        return window->findChild<Widget*>(name);
    }
    // The named widget exists and is shown.
    bool shows(const QString& name) const {
        const QWidget* widget = find(name);
        return widget && widget->isVisible();
    }
    void click(const QString& name) {
        QWidget* widget = find(name);
        ASSERT_TRUE(widget) << name.toStdString();
        QTest::mouseClick(widget, Qt::LeftButton);
    }
    void typePin(const QString& digits) {
        for (const QChar digit : digits)
            click(QStringLiteral("pinKey") + digit);
    }
    // Lets queued work (PIN hashing on worker threads) come back; true once `done` holds.
    template <class Condition> bool waitFor(Condition done) { return QTest::qWaitFor(done, 20000); }
};

/*
 * Sets up what a workflow screen needs to run in a test and lets the test drive it by object
 * names. The constructor installs the fakes in process-wide places (services, clock, navigator,
 * dialog answers) and the destructor takes them out again, so only one harness should live at a
 * time. A test opens a screen, fills or clicks its widgets, then calls settle() or waitFor()
 * before it looks at the results.
 */
#pragma once

#include "i18n/translate.h"
#include "lock/clock.h"
#include "platform/service_registry.h"
#include "tests/fakes/manual_clock.h"
#include "tests/fakes/memory_clipboard.h"
#include "tests/fakes/memory_preference_store.h"
#include "tests/fakes/memory_secure_store.h"
#include "tests/fakes/qstring_printer.h"
#include "tests/fakes/recording_navigator.h"
#include "ui/confirm_dialog.h"
#include "ui/floating_message.h"
#include "ui/screen_task.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QThreadPool>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

// One workflow screen in a shown window, on in-memory stores, a memory clipboard, a manual
// clock and a recording navigator, in English.
class ScreenHarness {
public:
    std::shared_ptr<MemoryPreferenceStore> prefs = std::make_shared<MemoryPreferenceStore>();
    std::shared_ptr<MemorySecureStore> secrets = std::make_shared<MemorySecureStore>();
    std::shared_ptr<MemoryClipboard> clipboard = std::make_shared<MemoryClipboard>();
    // The clock and the navigator are installed by address, so the destructor must uninstall them
    // before these members go.
    ManualClock clock;
    RecordingNavigator nav;
    QWidget window;
    QList<ConfirmRequest> dialogs;

    ScreenHarness() {
        services().clear();
        services().add<PreferenceStore>(prefs);
        services().add<SecureStore>(secrets);
        services().add<Clipboard>(clipboard);
        installAppClock(&clock);
        setNavigator(&nav);
        setLanguage(QStringLiteral("en"));
        // Every question is recorded and answered yes. A test that wants the dialog to stay open
        // sets an empty answerer after construction.
        setDialogAnswerer([this](const ConfirmRequest& request) {
            dialogs.append(request);
            return true;
        });
        new QVBoxLayout(&window);
        window.layout()->setContentsMargins(0, 0, 0, 0);
        window.resize(1200, 900);
        window.show();
    }
    ~ScreenHarness() {
        setDialogAnswerer({});
        // The screen goes first, while its services and clock are still installed, and settle()
        // lets its remaining tasks end before they are removed.
        delete screen;
        settle();
        setNavigator(nullptr);
        installAppClock(nullptr);
        services().clear();
    }

    // The screen's constructor must take the parent widget as its last argument.
    template <class Screen, class... Args> Screen* open(Args&&... args) {
        auto* opened = new Screen(std::forward<Args>(args)..., &window);
        window.layout()->addWidget(opened);
        screen = opened;
        opened->show();
        return opened;
    }

    template <class Widget = QWidget> Widget* find(const QString& name) const {
        return window.findChild<Widget*>(name);
    }
    bool shows(const QString& name) const {
        const QWidget* widget = find(name);
        return widget && widget->isVisible();
    }
    void click(const QString& name) {
        QWidget* widget = find(name);
        // A failed ASSERT only leaves this function; the calling test goes on.
        ASSERT_TRUE(widget) << name.toStdString();
        QTest::mouseClick(widget, Qt::LeftButton);
    }
    // The floating message shown now, or an empty text.
    QString floatingMessage() const {
        const auto* message = window.findChild<FloatingMessage*>();
        return message && message->isVisible() ? message->text() : QString();
    }
    // Runs the event loop meanwhile and returns false after 30 seconds, so the caller has to look
    // at the result.
    template <class Condition> bool waitFor(Condition done) { return QTest::qWaitFor(done, 30000); }
    // Lets queued answers and deferred deletions come through.
    void settle() {
        // A check put off to the next turn (the seed field's) may start a task of its own.
        QCoreApplication::processEvents();
        waitForScreenTasks();
        // Handling one event may post another, hence several rounds. Deferred deletions are sent
        // explicitly because processEvents() alone may leave them waiting.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // Becomes null if the screen is deleted earlier, so the destructor does not delete it twice.
    QPointer<QWidget> screen;
};

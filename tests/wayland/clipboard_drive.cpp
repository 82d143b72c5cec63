// Not a test of its own: the program scripts/wayland_clipboard_check.sh drives under a headless
// Wayland compositor. Its window holds one button, focused, that copies a mnemonic through the
// app's secret clipboard onto the real clipboard. It reports on stdout what the script waits for:
// "active" and "inactive" as the window gains and loses the focus, "copied", "key" after each key
// press (once the secret clipboard has seen it), and "advanced" once "advance" on stdin moved the
// app's clock past the clearing delay.
#include "platform/linux/qt_clipboard.h"
#include "platform/service_registry.h"
#include "tests/fakes/manual_clock.h"
#include "workflows/secret_clipboard.h"

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QSocketNotifier>
#include <QVBoxLayout>

#include <cstdio>
#include <iostream>
#include <string>

namespace {
void say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// Reports key presses after every filter installed before it, the secret clipboard's included.
class KeyReporter : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && watched->isWindowType())
            say("key");
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    ManualClock clock;
    installAppClock(&clock);
    services().add<Clipboard>(std::make_shared<QtClipboard>());
    KeyReporter keys;
    application.installEventFilter(&keys);
    // Made now, so that its filter sees each key before the reporter does.
    secretClipboard();

    QWidget window;
    window.setWindowTitle(QStringLiteral("Quillmark clipboard drive"));
    auto* copy = new QPushButton(QStringLiteral("Copy"), &window);
    (new QVBoxLayout(&window))->addWidget(copy);
    QObject::connect(copy, &QPushButton::clicked, [] {
        secretClipboard().copy(QStringLiteral("abandon ability able about above absent"));
        say("copied");
    });
    QObject::connect(&application, &QGuiApplication::applicationStateChanged,
                     [](Qt::ApplicationState state) {
                         say(state == Qt::ApplicationActive ? "active" : "inactive");
                     });
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        std::string line;
        if (!std::getline(std::cin, line)) {
            QApplication::quit();
            return;
        }
        if (line == "advance") {
            clock.advanceSeconds(static_cast<int>(SecretClipboard::clearDelay.count()));
            say(secretClipboard().clearingPending() ? "advanced, clearing pending"
                                                    : "advanced, cleared");
        }
    });
    window.resize(400, 200);
    window.show();
    copy->setFocus();
    const int result = QApplication::exec();
    installAppClock(nullptr);
    services().clear();
    return result;
}

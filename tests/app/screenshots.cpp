// Renders the first screens in the dark and the pro palettes into PNG files, for the
// documentation: screenshots <output folder>
#include "lock/auto_lock.h"
#include "lock/pin_store.h"
#include "settings/preferences.h"
#include "tests/fakes/app_harness.h"
#include "ui/pin_dots.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <functional>

namespace {
struct Shot {
    const char* name;
    std::function<void(AppHarness&)> prepare; // stores the flags, starts, drives the screen
};

void save(AppHarness& app, const QString& path) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    QTest::qWait(600); // lets the shake and the dots settle
    if (!app.window->grab().save(path))
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
}

void startLocked(AppHarness& app) {
    writePref(*app.prefs, prefs::onboardingDone, true);
    writePref(*app.prefs, prefs::lockSetupDone, true);
    writePref(*app.prefs, prefs::autoLockEnabled, true);
    PinStore(*app.secrets, app.clock).setPin(QStringLiteral("2468"));
    app.start();
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    const Shot shots[] = {
        {"onboarding", [](AppHarness& app) { app.start(); }},
        {"pin_setup",
         [](AppHarness& app) {
             writePref(*app.prefs, prefs::onboardingDone, true);
             app.start();
             app.typePin(QStringLiteral("24"));
         }},
        {"lock",
         [](AppHarness& app) {
             startLocked(app);
             app.typePin(QStringLiteral("1111"));
             app.waitFor(
                 [&] { return app.find<PinDots>(QStringLiteral("pinDots"))->count() == 0; });
         }},
    };
    const struct {
        const char* name;
        bool pro;
    } palettes[] = {{"dark", false}, {"pro", true}};
    for (const auto& palette : palettes)
        for (const Shot& shot : shots) {
            AppHarness app;
            writePref(*app.prefs, prefs::appLocale, QStringLiteral("en"));
            writePref(*app.prefs, prefs::appProTheme, palette.pro);
            shot.prepare(app);
            save(app, out.filePath(QStringLiteral("%1_%2.png").arg(shot.name, palette.name)));
        }
    return 0;
}
